// The shop's drill rack: the bits on hand (diameter, slot, comment) and the rule that maps the
// board's drills onto them, edited in a table, kept in the user's settings, read from and written to
// a small text file.
#pragma once

#include "Controls.h"
#include "PrirazeniVrtaku.h"
#include "SouborZasobniku.h"
#include "StringGrid.h"

#include <QSettings>

#include <functional>
#include <memory>

class TZasobnikVrtakuForm : public TForm {
public:
    TZasobnikVrtakuForm();
    TStringGrid* Vrtaky; // columns: diameter in mm, slot, comment
    TBitBtn* Pridat;
    TBitBtn* Odebrat;
    TBitBtn* Seradit;
    TBitBtn* Nacist;
    TBitBtn* Ulozit;
    TEdit* Pridavek;
    TEdit* ToleranceMinus;
    TEdit* TolerancePlus;
    TBitBtn* BitBtn1; // OK
    TBitBtn* BitBtn2; // Zrušit
    TOpenDialog OpenDialog;
    TSaveDialog SaveDialog;

    // The rack and the rule in force: what the last OK (or the settings at start-up) gave.
    TZasobnik Zasobnik;
    TPravidloPrirazeni Pravidlo;

    // Shows the dialog modally over the rack in force; OK takes the table and the rule over and
    // keeps them in the settings.
    void Uprav();
    // The table and the edit boxes from a rack and a rule.
    void Zobraz(const TZasobnik& zasobnik, const TPravidloPrirazeni& pravidlo);
    // The rack and the rule as the table and the edit boxes hold them; empty, or the Czech reason
    // naming the row or the box.
    QString Precti(TZasobnik& zasobnik, TPravidloPrirazeni& pravidlo) const;

    void NactiNastaveni();
    void UlozNastaveni() const;

    void PridatClick();
    void OdebratClick();
    void SeraditClick();
    void NacistClick();
    void UlozitClick();
    void BitBtn1Click();
};
extern TZasobnikVrtakuForm* ZasobnikVrtakuForm;

// Where the rack is kept between runs: the user's settings. The test and benchmark programs point it
// at a file of their own, so they never read or write the user's.
extern std::function<std::unique_ptr<QSettings>()> NastaveniZasobniku;
