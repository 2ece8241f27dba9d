#pragma once
// The commit the game was built from ("git describe" of its checkout, or "unknown"), for
// --version and the header of a recording. Written at build time by cmake/BuildInfo.cmake.
const char* BuildCommit();
