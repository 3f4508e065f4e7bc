#include "platform/kernel/program_entry.h"

int main(int argc, char** argv) { return qor::kernel::RunProgram(argc, argv); }
