// The shop's drill rack: the bits on hand (diameter, slot, comment, hits so far and own hit limit)
// and the rule that maps the board's drills onto them, edited in a table, kept in the user's
// settings, read from and written to a small text file; beside them the table of default hit limits
// by diameter and board material, and the material of the boards now drilled.
#pragma once

#include "Controls.h"
#include "OpotrebeniVrtaku.h"
#include "PrirazeniVrtaku.h"
#include "SouborZasobniku.h"
#include "StringGrid.h"

#include <QComboBox>
#include <QSettings>

#include <functional>
#include <memory>

class TZasobnikVrtakuForm : public TForm {
public:
    TZasobnikVrtakuForm();
    TStringGrid* Vrtaky; // columns: diameter in mm, slot, comment, hits, own limit (empty: the table's)
    TBitBtn* Pridat;
    TBitBtn* Odebrat;
    TBitBtn* Seradit;
    TBitBtn* Nacist;
    TBitBtn* Ulozit;
    TBitBtn* NovyVrtak;         // "Nový vrták": the current row's bit was replaced, its count starts again
    QComboBox* Material;        // the board material, editable
    TStringGrid* TabulkaLimitu; // the table of limits: material, up to diameter (empty: larger), limit
    TEdit* Pridavek;
    TEdit* ToleranceMinus;
    TEdit* TolerancePlus;
    TBitBtn* BitBtn1; // OK
    TBitBtn* BitBtn2; // Zrušit
    TOpenDialog OpenDialog;
    TSaveDialog SaveDialog;

    // The rack and the rule in force: what the last OK (or the settings at start-up) gave; the jobs
    // whose hits the counts hold, and the limits.
    TZasobnik Zasobnik;
    TPravidloPrirazeni Pravidlo;
    TZapsanePrace Prace;
    TLimityVrtaku Limity;

    // Shows the dialog modally over the rack in force; OK takes the table, the rule and the limits
    // over and keeps them in the settings.
    void Uprav();
    // The table and the edit boxes from a rack and a rule (and the limits and logged jobs).
    void Zobraz(const TZasobnik& zasobnik, const TPravidloPrirazeni& pravidlo);
    void Zobraz(const TZasobnik& zasobnik, const TPravidloPrirazeni& pravidlo, const TLimityVrtaku& limity,
                const TZapsanePrace& prace);
    // The rack and the rule as the table and the edit boxes hold them; empty, or the Czech reason
    // naming the row or the box.
    QString Precti(TZasobnik& zasobnik, TPravidloPrirazeni& pravidlo) const;
    QString Precti(TZasobnik& zasobnik, TPravidloPrirazeni& pravidlo, TLimityVrtaku& limity) const;

    void NactiNastaveni();
    // Writes the rack, its limits and its rule into the settings; empty, or the error box's text.
    QString UlozNastaveni();
    // A change of the rack's bits and jobs made under the settings' lock on the rack as they hold it
    // now: `zmena` gets that rack and fills the new one (or refuses with its text). On success the
    // dialog's rack is the new one. Empty, or the error box's text.
    QString
    ZapisPraciDoNastaveni(const std::function<QString(const TZasobnik& zasobnik, const TZapsanePrace& prace,
                                                      TZasobnik& novy, TZapsanePrace& nove)>& zmena);

    void PridatClick();
    void OdebratClick();
    void SeraditClick();
    void NacistClick();
    void UlozitClick();
    void NovyVrtakClick();
    void BitBtn1Click();

private:
    void ZobrazLimity(const TLimityVrtaku& limity);
    // The logged jobs of the rack the table shows (a file loaded into it brings its own).
    TZapsanePrace m_praceTabulky;
    // The rack's text, its limits and its rule into the settings.
    void ZapisDoNastaveni(QSettings& s, const QString& textZasobniku) const;
    // The rack's text as this window last read it from the settings or wrote it there: a different
    // text there now is another window's change.
    QString m_textVNastaveni;
};
extern TZasobnikVrtakuForm* ZasobnikVrtakuForm;

// Where the rack is kept between runs: the user's settings. The test and benchmark programs point it
// at a file of their own, so they never read or write the user's.
extern std::function<std::unique_ptr<QSettings>()> NastaveniZasobniku;
