#include "Dirkomat_KontrolaPrekryvu.h"

#include "Dirkomat_Poject.h"

TKontrolaPrekryvuForm* KontrolaPrekryvuForm = nullptr;

TKontrolaPrekryvuForm::TKontrolaPrekryvuForm() {
    setWindowFlag(Qt::Dialog);
    setObjectName(QStringLiteral("KontrolaPrekryvuForm"));
    SetCaption(QStringLiteral("Kontrola překryvu otvorů"));
    SetClientSize(289, 68);
    setFixedSize(size());
    // The small font of the layout: the prompt, the box and the unit share one line.
    QFont maly = font();
    maly.setPixelSize(10);
    setFont(maly);

    StaticText1 = new TStaticText(QStringLiteral("Minimální mezera mezi okraji otvorů :"));
    Place(StaticText1, 6, 12, 192, 17);
    Mezera = new TEdit(QStringLiteral("0,3"));
    Mezera->setObjectName(QStringLiteral("Mezera"));
    Mezera->setAccessibleName(QStringLiteral("Minimální mezera mezi okraji otvorů v mm"));
    Place(Mezera, 200, 8, 65, 21);
    StaticText2 = new TStaticText(QStringLiteral("mm"));
    Place(StaticText2, 268, 12, 19, 17);
    StaticText1->setBuddy(Mezera);

    BitBtn1 = new TBitBtn(QStringLiteral("&Kontrolovat"), this, mrOk);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    Place(BitBtn1, 56, 38, 85, 25);
    BitBtn2 = new TBitBtn(QStringLiteral("&Zrušit"), this, mrCancel);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    Place(BitBtn2, 148, 38, 85, 25);

    OnShow = [this] {
        CentreOn(DirkomatForm);
        Mezera->setFocus();
        Mezera->selectAll();
    };
}
