#include "Dirkomat_about.h"

#include "Dirkomat_Poject.h"

#include <QPainter>

TAboutForm* AboutForm = nullptr;

namespace {
// Our logo: a board with drilled holes.
QIcon Logo() {
    QPixmap pm(40, 40);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 90, 40), 2));
    p.setBrush(QColor(40, 150, 80));
    p.drawRoundedRect(QRectF(3, 7, 34, 26), 3, 3);
    p.setPen(QPen(QColor(200, 160, 60), 2));
    p.setBrush(QColor(250, 250, 240));
    for (int i = 0; i < 4; ++i)
        p.drawEllipse(QPointF(10 + 7 * i, 15), 2.5, 2.5);
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(13.5 + 7 * i, 25), 2.5, 2.5);
    return QIcon(pm);
}

TLabel* Line(const QString& text, bool boldFont, int pixelSize = 11) {
    auto* l = new TLabel(text);
    QFont f = l->font();
    f.setPixelSize(pixelSize);
    f.setBold(boldFont);
    l->setFont(f);
    return l;
}
} // namespace

TAboutForm::TAboutForm() {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    SetCaption(QStringLiteral("O aplikaci"));
    FirmaNadpis = Line(QStringLiteral("Napsáno pro firmu :"), false);
    Place(FirmaNadpis, 8, 8, 200, 14);
    Firma = Line(QStringLiteral("Dílna plošných spojů"), true, 16);
    Place(Firma, 8, 26, 349, 22);
    Logo = new TBitBtn(QString(), this);
    Logo->setIcon(::Logo());
    Logo->setIconSize(QSize(40, 40));
    Logo->setAccessibleName(QStringLiteral("Logo"));
    Place(Logo, 8, 56, 49, 49);
    Adresa1 = Line(QStringLiteral("Dílenská 1"), true);
    Place(Adresa1, 68, 64, 280, 14);
    Adresa2 = Line(QStringLiteral("000 00 Městečko"), true);
    Place(Adresa2, 68, 82, 280, 14);
    Telefon = Line(QStringLiteral("Tel./fax : 000 000 000"), true);
    Place(Telefon, 8, 114, 349, 14);
    Email = Line(QStringLiteral("E-mail : dilna@example.com"), true);
    Place(Email, 8, 132, 349, 14);
    Web = Line(QStringLiteral("Web : www.example.com"), true);
    Place(Web, 8, 150, 349, 14);
    Zavrit = new TBitBtn(QStringLiteral("&Zavřít"), this, mrOk);
    Place(Zavrit, 145, 166, 75, 25);
    // The sentence is wider than the dialog: it wraps to two lines, and the label is tall enough
    // for both with their accents and descenders.
    Popis =
        Line(QStringLiteral("Program je určen pro prohlížení a editaci dat souřadnicové CNC vrtačky"), false);
    Popis->setWordWrap(true);
    Popis->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    Place(Popis, 8, 193, 349, 30);
    SetClientSize(365, 224);
    setFixedSize(size());
    OnShow = [this] { CentreOn(DirkomatForm); };
}
