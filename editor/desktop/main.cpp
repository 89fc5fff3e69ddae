/*
 * Process entry; the exit status comes from runEditorProgram.
 */
#include "editor_program.h"

int main(int argc, char* argv[]) {
    return runEditorProgram(argc, argv);
}
