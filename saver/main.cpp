#include "platform/entry/entry.h"

int main(int argc, char** argv) { return qor::entry::RunProgram(argc, argv); }
