#include "Dirkomat_ZmenaBarvy.h"

TZmenaBarvyForm* ZmenaBarvyForm = nullptr;

TZmenaBarvyForm::TZmenaBarvyForm() {
    SetCaption(QStringLiteral("Změna barev vrtáků pro zobrazení"));
    SetClientSize(218, 141);
    setFixedSize(size());
}
