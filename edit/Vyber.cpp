// Mouse tools of the drawing area (rubber band, zoom rectangle, right-button pick) and the
// selection commands.
#include "Dirkomat_Poject.h"
#include "Model.h"
#include "NastrojeMysi.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

TBodSveta SvetovyBod(const TDirkomatForm& f, int X, int Y) {
    const std::int64_t s = f.Meritko->Position();
    return {Wrap32((std::int64_t(X) + f.ScrollBarX->Position()) * s),
            Wrap32((std::int64_t(Y) + f.ScrollBarY->Position()) * s)};
}

namespace {
// The band keeps inclusive pixel bounds (the pointer's pixel is part of it); the focus rectangle
// takes exclusive right and bottom edges. Drawing and erasing both come through here.
void KresliRamecek(TDirkomatForm& f, const TRect& r) {
    if (f.PaintBox->Zrcadleni()) {
        // The band is kept in the drawing's pixels; on the screen it lies where they are shown.
        const std::int64_t osa = 2 * std::int64_t(f.PaintBox->x()) + f.PaintBox->Width() - 1;
        f.Canvas().DrawFocusRect(Saturate32(osa - r.Right), r.Top, Saturate32(osa - r.Left + 1),
                                 Saturate32(std::int64_t(r.Bottom) + 1));
        return;
    }
    f.Canvas().DrawFocusRect(r.Left, r.Top, Saturate32(std::int64_t(r.Right) + 1),
                             Saturate32(std::int64_t(r.Bottom) + 1));
}

void NastavVyberVsem(std::uint8_t hodnota) {
    for (int i = 1; i <= PocetOtvoru; ++i)
        OtvorVybran[i] = hodnota;
}

// A rounded fit of a board span into a number of pixels; an area of no size constrains nothing.
double Pomer(std::int64_t rozsah, int pixely) {
    if (pixely <= 0) return 0;
    return std::nearbyint(double(rozsah) / pixely);
}
} // namespace

// ---------------------------------------------------------------------------------------------
void TDirkomatForm::PaintBoxMouseDown(TMouseButton Button, TShiftState, int X, int Y) {
    if (Button == mbRight) {
        // The nearest shown hole, in millimetres; the first of equally distant holes wins.
        if (PocetOtvoru <= 0) return;
        const TBodSveta w = SvetovyBod(*this, X, Y);
        double nejlepsi = 9999999;
        int index = 0;
        for (int i = 1; i <= PocetOtvoru; ++i) {
            if (OtvorZobrazen[i] == 0) continue;
            const double dx = (double(w.X) - OtvorX[i]) / 100;
            const double dy = (double(w.Y) - OtvorY[i]) / 100;
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d < nejlepsi) {
                nejlepsi = d;
                index = i;
            }
        }
        // The grid raises its click (and so moves the blinking) only when the row really changes.
        if (index > 0) Souradnice->SetRow(index);
        return;
    }
    if (Button != mbLeft) return;

    // A measured line stays until the next click.
    if (RezimMysi == 3) {
        MereniStisk(*this, X, Y);
        return;
    }
    if (MereniCara) {
        UkazMereni(false);
        PaintBoxPaint();
    }
    if (RezimMysi == 0 || RezimMysi == 2) {
        // A band left over from a press without its release is erased before a new one starts.
        if (Tazeni) KresliRamecek(*this, Ramecek);
        Tazeni = true;
        const std::int32_t x = Wrap32(std::int64_t(PaintBox->x()) + X);
        const std::int32_t y = Wrap32(std::int64_t(PaintBox->y()) + Y);
        Ramecek = TRect{x, y, x, y};
        RamecekKotva = Ramecek;
        KresliRamecek(*this, Ramecek);
        const TBodSveta w = SvetovyBod(*this, X, Y);
        RamecekSvet.Left = w.X;
        RamecekSvet.Top = w.Y;
        if (RezimMysi == 0 && !NovyVyber->Down() && !PridatVyber->Down() && !OdebratVyber->Down() &&
            !InverzeVyber->Down())
            NovyVyber->SetDown(true);
    } else if (RezimMysi == 1 && PocetOtvoru != 0) {
        ZmenaNulovehoBodu(*this, X, Y);
    }
}

void TDirkomatForm::PosunRamecku(int X, int Y) {
    KresliRamecek(*this, Ramecek);
    // The band spans from the anchor to the pointer, whichever way the pointer went.
    const std::int32_t x = Wrap32(std::int64_t(PaintBox->x()) + X);
    if (x > RamecekKotva.Left) {
        Ramecek.Right = x;
        Ramecek.Left = RamecekKotva.Left;
    } else {
        Ramecek.Left = x;
        Ramecek.Right = RamecekKotva.Left;
    }
    const std::int32_t y = Wrap32(std::int64_t(PaintBox->y()) + Y);
    if (y > RamecekKotva.Top) {
        Ramecek.Bottom = y;
        Ramecek.Top = RamecekKotva.Top;
    } else {
        Ramecek.Top = y;
        Ramecek.Bottom = RamecekKotva.Top;
    }
    KresliRamecek(*this, Ramecek);
}

void TDirkomatForm::PaintBoxMouseUp(TMouseButton, TShiftState, int X, int Y) {
    if (MereniTazeni) MereniPohyb(*this, X, Y, true);
    if (!Tazeni) return;
    // The band of the drag becomes the world rectangle from the press to the release, normalised.
    auto svetovyRamecek = [&] {
        const TBodSveta w = SvetovyBod(*this, X, Y);
        RamecekSvet.Right = w.X;
        RamecekSvet.Bottom = w.Y;
        Ramecek = RamecekSvet;
        RamecekKotva = Ramecek;
        if (Ramecek.Top > Ramecek.Bottom) std::swap(Ramecek.Top, Ramecek.Bottom);
        if (Ramecek.Left > Ramecek.Right) std::swap(Ramecek.Left, Ramecek.Right);
    };

    if (RezimMysi == 0) {
        KresliRamecek(*this, Ramecek);
        Tazeni = false;
        svetovyRamecek();
        std::uint8_t hodnota = 1;
        // New mode clears every flag first; the one repaint below shows that as well.
        if (NovyVyber->Down()) NastavVyberVsem(0);
        if (OdebratVyber->Down()) hodnota = 0;
        const bool inverze = InverzeVyber->Down();
        const TRect r = Ramecek;
        for (int i = 1; i <= PocetOtvoru; ++i) {
            const std::int32_t x = OtvorX[i], y = OtvorY[i];
            if (x < r.Left || x > r.Right || y < r.Top || y > r.Bottom || OtvorZobrazen[i] == 0) continue;
            OtvorVybran[i] = inverze ? std::uint8_t(1 - OtvorVybran[i]) : hodnota;
        }
        PaintBoxPaint();
    } else if (RezimMysi == 2) {
        // The zoom rectangle is used once: the selection tool is back whatever follows.
        RezimMysi = 0;
        SynchronizujNastroje();
        KresliRamecek(*this, Ramecek);
        Tazeni = false;
        if (Meritko->Position() <= 1) return;
        svetovyRamecek();
        const double sx = Pomer(std::int64_t(Ramecek.Right) - Ramecek.Left, PaintBox->Width());
        const double sy = Pomer(std::int64_t(Ramecek.Bottom) - Ramecek.Top, PaintBox->Height());
        // The track bar clamps to 1..100; bound the value first so that it converts safely.
        const int meritko = int(std::clamp(std::max(sx, sy), 0.0, 1000.0));

        Meritko->OnChange = nullptr;
        ScrollBarX->OnChange = nullptr;
        Meritko->SetPosition(meritko);
        NastavMeritko(false);
        const int s = Meritko->Position();
        ScrollBarX->SetPosition(Ramecek.Left / s);
        NastavPoziciYaPrekresli(Ramecek.Top / s);
        Meritko->OnChange = [this] { MeritkoChange(); };
        ScrollBarX->OnChange = [this] { ScrollBarYChange(); };
    } else {
        // The tool changed under a drag: the band only goes away.
        KresliRamecek(*this, Ramecek);
        Tazeni = false;
    }
}

// ---------------------------------------------------------------------------------------------
void TDirkomatForm::NovyVyberMenuClick() {
    NovyVyberMenu->SetChecked(true);
    NovyVyber->SetDown(true);
}

void TDirkomatForm::PridatMenuClick() {
    PridatMenu->SetChecked(true);
    PridatVyber->SetDown(true);
}

void TDirkomatForm::OdebratMenuClick() {
    OdebratMenu->SetChecked(true);
    OdebratVyber->SetDown(true);
}

void TDirkomatForm::InvertovatMenuClick() {
    InvertovatMenu->SetChecked(true);
    InverzeVyber->SetDown(true);
}

void TDirkomatForm::VyberVseClick() {
    NastavVyberVsem(1);
    PaintBoxPaint();
}

void TDirkomatForm::ZrusitVyberClick() {
    NastavVyberVsem(0);
    PaintBoxPaint();
}

void TDirkomatForm::InverzeVyberuVseClick() {
    for (int i = 1; i <= PocetOtvoru; ++i)
        OtvorVybran[i] = std::uint8_t(1 - OtvorVybran[i]);
    PaintBoxPaint();
}
