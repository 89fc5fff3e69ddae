// The element catalogue: fixed texts and wrapped selections.
// Not built yet: the commands do nothing.

#include "main_form.h"

void TMainForm::H11Click() {}
void TMainForm::H21Click() {}
void TMainForm::H31Click() {}
void TMainForm::H41Click() {}
void TMainForm::H51Click() {}
void TMainForm::H61Click() {}
void TMainForm::SpeedButton9Click() {}
void TMainForm::Balken1Click() {}
void TMainForm::Zeilenumbruch1Click() {}
void TMainForm::Paragraph1Click() {}
void TMainForm::zentrieren1Click() {}
void TMainForm::eckigesBullet1Click() {}
void TMainForm::rundesBullet1Click() {}
void TMainForm::Dateibullet1Click() {}
void TMainForm::ABC1Click() {}
void TMainForm::abc2Click() {}
void TMainForm::IIIIII1Click() {}
void TMainForm::iiiiii2Click() {}
void TMainForm::N1231Click() {}
void TMainForm::Listeneintrag1Click() {}
void TMainForm::Titel1Click() {}
void TMainForm::HTMLGrundgerst1Click() {}
void TMainForm::HTMLMarkierung1Click() {}
void TMainForm::HEADMarkierung1Click() {}
void TMainForm::BODYMarkierung1Click() {}
void TMainForm::fett1Click() {}
void TMainForm::kursiv1Click() {}
void TMainForm::unterstrichen1Click() {}
void TMainForm::vorformatiert1Click() {}
void TMainForm::blinkend1Click() {}
void TMainForm::Videosequenz1Click() {}
void TMainForm::Sound1Click() {}
void TMainForm::JavaScript1Click() {}
void TMainForm::JavaApplet1Click() {}
void TMainForm::CGIScript1Click() {}
void TMainForm::OLEObjek1Click() {}
void TMainForm::Zitat1Click() {}
void TMainForm::Kommentar1Click() {}
void TMainForm::Adresse1Click() {}
void TMainForm::FormularBogen1Click() {}
void TMainForm::Eingabezeile1Click() {}
void TMainForm::Passwortzeile1Click() {}
void TMainForm::Memobox1Click() {}
void TMainForm::SubmitTaste1Click() {}
void TMainForm::ResetTaste1Click() {}
