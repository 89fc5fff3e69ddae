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

void createStartUpDialogs(TMainForm* main) {
    main->AboutBox = new TAboutBox(main);
    main->TabbedNotebookDlg = new TTabbedNotebookDlg(
        main, {main->settings(), [main] { main->StoreOptions(); }, [main] { main->ApplyOptions(); }},
        *main);
    main->BtnBottomDlg = new TBtnBottomDlg(main, *main);
    main->BtnBottomDlg1 = new TBtnBottomDlg1(main, *main, *main->BtnBottomDlg);
    main->BtnBottomDlg2 = new TBtnBottomDlg2(main, *main, *main);
    main->Form7 = new TForm7(main, *main, *main, [main] { main->FileNew(); });
    main->Form8 = new TForm8(main, *main, *main);
}
