#include "platform/entry/entry.h"
#include "saver/change_password_main.h"

int main(int argc, char** argv) {
  // The change-password program runs where the command line asks for it
  // (the Windows build's /a); the saver and its setup dialog otherwise.
  return qor::entry::RunProgram(argc, argv, {&ChangePasswordMain});
}
