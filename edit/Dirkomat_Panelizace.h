// The dialogs of the panel, the fit to measured reference holes and the pin holes. Each is made for
// one showing; while it is shown its global pointer names it (tests fill it through the seam).
#pragma once

#include "Controls.h"
#include "Koliky.h"
#include "Licovani.h"
#include "PanelDesky.h"

#include <QCheckBox>
#include <QRadioButton>

#include <array>

class TPanelForm : public TForm {
public:
    TPanelForm();
    TEdit* Radky;
    TEdit* Sloupce;
    TEdit* KrokX; // mm
    TEdit* KrokY; // mm
    QCheckBox* Otocit;
    TLabel* Popis;
    TBitBtn* OK;
    TBitBtn* Storno;
    // The values typed, or false with a Czech message.
    bool Parametry(TParametryPanelu& p, QString& chyba) const;
    void Aktualizuj();

private:
    std::int32_t m_vychoziX[2] = {}, m_vychoziY[2] = {};
};
extern TPanelForm* PanelForm;

class TLicovaniForm : public TForm {
public:
    static constexpr int Radku = 4; // two or three holes, and a fourth to check the fit
    TLicovaniForm();
    std::array<TEdit*, Radku> Otvor;   // the hole's number in the grid
    std::array<TLabel*, Radku> Poloha; // its coordinates
    std::array<TBitBtn*, Radku> Vzit;  // takes the grid's current row
    std::array<TEdit*, Radku> MX, MY;  // measured, mm
    TLabel* Vysledek;
    TBitBtn* OK;
    TBitBtn* Storno;
    // The rows with a hole and both measurements; false with a message at the first half-filled
    // row or a number that is not one.
    bool Otvory(std::vector<TReferencniOtvor>& otvory, QString& chyba) const;
    void Aktualizuj();
    TLicovani Vypocet;
};
extern TLicovaniForm* LicovaniForm;

class TKolikyForm : public TForm {
public:
    TKolikyForm();
    QRadioButton* Svisla;
    QRadioButton* Vodorovna;
    QRadioButton* Stredem;
    QRadioButton* VPoloze;
    TEdit* Poloha;     // mm
    TEdit* Vzdalenost; // mm
    TEdit* Vrtak;
    TEdit* Prumer; // mm
    TBitBtn* OK;
    TBitBtn* Storno;
    bool Parametry(TParametryKoliku& p, double& prumerMm, QString& chyba) const;
};
extern TKolikyForm* KolikyForm;

// Millimetres typed by the user (a comma or a point), as hundredths; false when not a number or
// beyond the 32-bit range.
bool MmNaSetiny(const QString& text, std::int32_t& setiny);
