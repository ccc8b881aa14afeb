#include "Dirkomat_KontrolaPrekryvu.h"
#include "Dirkomat_VysledekPrekryvu.h"

TKontrolaPrekryvuForm* KontrolaPrekryvuForm = nullptr;
TVysledekPrekryvuForm* VysledekPrekryvuForm = nullptr;

TKontrolaPrekryvuForm::TKontrolaPrekryvuForm() {
    SetCaption(QStringLiteral("Kontrola překryvu otvorů"));
    SetClientSize(289, 68);
    setFixedSize(size());
}

TVysledekPrekryvuForm::TVysledekPrekryvuForm() {
    SetCaption(QStringLiteral("Výsledky kontroly překryvu vrtáků"));
    SetClientSize(384, 210);
}
