#include "Dirkomat_Analiza.h"
#include "Dirkomat_KontrolaPrekryvu.h"
#include "Dirkomat_VysledekPrekryvu.h"

TAnalizaDatForm* AnalizaDatForm = nullptr;
TKontrolaPrekryvuForm* KontrolaPrekryvuForm = nullptr;
TVysledekPrekryvuForm* VysledekPrekryvuForm = nullptr;

TAnalizaDatForm::TAnalizaDatForm() {
    SetCaption(QStringLiteral("Analíza dat"));
    SetClientSize(474, 263);
    setFixedSize(size());
}

TKontrolaPrekryvuForm::TKontrolaPrekryvuForm() {
    SetCaption(QStringLiteral("Kontrola překryvu otvorů"));
    SetClientSize(289, 68);
    setFixedSize(size());
}

TVysledekPrekryvuForm::TVysledekPrekryvuForm() {
    SetCaption(QStringLiteral("Výsledky kontroly překryvu vrtáků"));
    SetClientSize(384, 210);
}
