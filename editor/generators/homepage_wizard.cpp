#include "homepage_wizard.h"

#include "main_form.h"

TForm7::TForm7(TMainForm* mainForm) : QDialog(mainForm), mainForm_(mainForm) {
    setObjectName("Form7");
    setWindowTitle("Pathlark Homepage Assistent");
    setFixedSize(472, 295);
    QFont bold("MS Sans Serif");
    bold.setPointSize(8);
    bold.setBold(true);
    setFont(bold);
}
