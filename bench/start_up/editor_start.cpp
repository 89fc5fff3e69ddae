// The editor's start as its main() does it (command line included), up to
// the first painted main window.

#include "editor_program.h"
#include "first_window.h"
#include "main_form.h"

int main(int argc, char* argv[]) {
    return runEditorProgram(argc, argv, [](TMainForm& main) { new QuitAtFirstPaint(&main); });
}
