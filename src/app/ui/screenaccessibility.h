#pragma once

// Accessible names and roles of the screen kit's controls; installed once.
void installScreenAccessibility();
