// Gives the target that compiles the shared precompiled header a source file.
