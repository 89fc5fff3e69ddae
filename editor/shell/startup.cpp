/*
 * Sets the application's title and icon, makes the main window, and gives each of its dialog slots
 * a name and a function that builds the dialog later. Those functions hold only the pointer to the
 * main window and read everything else through it when they run, so the window has to outlive the
 * slots.
 */
#include "startup.h"

#include "about_box.h"
#include "button_pictures.h"
#include "character_palette_dialog.h"
#include "homepage_wizard.h"
#include "image_dialog.h"
#include "link_dialog.h"
#include "main_form.h"
#include "settings_dialog.h"
#include "table_builder.h"

#include <QApplication>

TMainForm* createEditorWindows() {
    QApplication::setApplicationName(kApplicationTitle);
    QApplication::setWindowIcon(programIcon());
    return new TMainForm;
}

void prepareDialogs(TMainForm* main) {
    ChildMakers* makers = ChildMakers::of(*main);
    main->AboutBox.prepare(*makers, "AboutBox", [main] { return new TAboutBox(main); });
    main->TabbedNotebookDlg.prepare(*makers, "TabbedNotebookDlg", [main] {
        return new TTabbedNotebookDlg(
            main,
            {main->settings(), [main] { main->StoreOptions(); }, [main] { main->ApplyOptions(); }},
            *main);
    });
    main->BtnBottomDlg.prepare(*makers, "BtnBottomDlg",
                               [main] { return new TBtnBottomDlg(main, *main); });
    // The maker dereferences BtnBottomDlg when it runs, not here, so that slot must have been
    // prepared by then; the statement above sees to it.
    main->BtnBottomDlg1.prepare(*makers, "BtnBottomDlg1", [main] {
        return new TBtnBottomDlg1(main, *main, *main->BtnBottomDlg);
    });
    main->BtnBottomDlg2.prepare(*makers, "BtnBottomDlg2",
                                [main] { return new TBtnBottomDlg2(main, *main, *main); });
    main->Form7.prepare(*makers, "Form7",
                        [main] { return new TForm7(main, *main, *main, [main] { main->FileNew(); }); });
    main->Form8.prepare(*makers, "Form8", [main] { return new TForm8(main, *main, *main); });
}
