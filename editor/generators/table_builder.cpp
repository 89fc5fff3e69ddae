#include "table_builder.h"

#include "main_form.h"

TForm8::TForm8(TMainForm* mainForm) : QDialog(mainForm), mainForm_(mainForm) {
    setObjectName("Form8");
    setWindowTitle("Tabelle einfügen");
    setFixedSize(427, 306);
    QFont bold("MS Sans Serif");
    bold.setPointSize(8);
    bold.setBold(true);
    setFont(bold);
}
