#pragma once

class QWidget;

// Makes a shown window's buffer at the window's size before its first
// frame, and has the system hand over all its memory at once: left to the
// first frame, the memory comes a page at a time as the frame draws into
// it, which on some machines (virtual ones above all) costs several
// microseconds a page. Call it on the window's first show.
void prepareWindowBuffer(QWidget *window);
