#include "Dirkomat_Analiza.h"

TAnalizaDatForm* AnalizaDatForm = nullptr;

TAnalizaDatForm::TAnalizaDatForm() {
    SetCaption(QStringLiteral("Analíza dat"));
    SetClientSize(474, 263);
    setFixedSize(size());
}
