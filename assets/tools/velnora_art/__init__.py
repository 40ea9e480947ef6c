"""Drawing kit and screen descriptions for the Velnora screen pictures."""
