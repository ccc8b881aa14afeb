#include "Dirkomat_Prubeh.h"

#include "Dirkomat_Poject.h"

TPrubeh* Prubeh = nullptr;

TPrubeh::TPrubeh() {
    // A dialog frame without any title-bar buttons: the operation closes it itself.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    SetCaption(QStringLiteral("Průběh"));
    InfoText = new TStaticText(QStringLiteral("InfoText"));
    QFont f = InfoText->font();
    f.setPixelSize(13);
    InfoText->setFont(f);
    Place(InfoText, 4, 6, 261, 17);
    PrubehBar = new TGauge;
    Place(PrubehBar, 4, 32, 261, 24);
    SetClientSize(269, 66);
    setFixedSize(size());
    OnShow = [this] { CentreOn(DirkomatForm); };
}

void TPrubeh::Zacni(const QString& text, int maximum) {
    InfoText->SetCaption(text);
    PrubehBar->SetMaxValue(maximum);
    PrubehBar->SetProgress(0);
    Show();
    Application->ProcessMessages();
}
