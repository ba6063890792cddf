// Gives the shared precompiled header of the window tests a target to belong to.
