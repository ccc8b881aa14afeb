#include "Dirkomat_DefinicePrumeruVrtaku.h"
#include "Dirkomat_Poject.h"
#include "Editace.h"
#include "Reader.h"

#include <string>
#include <string_view>

namespace {
bool Cislice(char c) {
    return c >= '0' && c <= '9';
}

// One line of a diameters file: "T", one or two digits of the tool number (or a digit and a
// separator), the diameter as a run of digits, points and commas, and at least one character after
// it. Spaces do not count anywhere. False for a line that is not of this shape.
bool RozeberPrumer(std::string_view radek, std::string& vrtak, double& prumerMm) {
    const std::string s = BezMezer(radek);
    if (s.size() < 3 || s[0] != 'T' || !Cislice(s[1])) return false;
    std::string cislo(1, s[1]);
    if (Cislice(s[2])) cislo.push_back(s[2]);
    // T05 is the drill T 5; T0 alone gives "T ", which no drill carries.
    if (cislo[0] == '0') cislo.erase(0, 1);
    vrtak = "T " + cislo;

    std::size_t konec = 3;
    while (konec < s.size() && (Cislice(s[konec]) || s[konec] == '.' || s[konec] == ','))
        ++konec;
    if (konec >= s.size()) return false; // the diameter runs to the end of the line
    prumerMm = TextNaCislo(std::string_view(s).substr(3, konec - 3));
    // A unit set off from the number by one character and starting with "i", as "0.031(inch)",
    // marks inches.
    if (konec + 1 < s.size() && s[konec + 1] == 'i') prumerMm = prumerMm * 1.27 / 0.05;
    return true;
}
} // namespace

void TDirkomatForm::NactiPrumery() {
    TDefinicePrumeruVrtakuForm* dialog = DefinicePrumeruVrtakuForm;
    TStringGrid* g = dialog->Prumery;
    dialog->Show();
    for (int r = 1; r < g->RowCount(); ++r)
        for (int c = 0; c < 4; ++c)
            g->SetCellUtf8(c, r, std::string());
    dialog->FormPaint();
    Application->ProcessMessages();

    bool nacteno = false;
    // Runs after the file is closed, also when reading failed; the error then goes on to the
    // default handler, after the notice.
    auto dokonci = [&] {
        if (nacteno) MessageDlg(QStringLiteral("Jsou načteny také průměry vrtáků"), mtInformation, mbOK);
        dialog->Close();
    };
    try {
        TLineReader soubor(OpenDialog1.FileName);
        std::string_view radek;
        std::string vrtak;
        double prumer = 0;
        while (soubor.ReadLine(radek)) {
            if (!RozeberPrumer(radek, vrtak, prumer)) continue;
            const int r = RadekVrtaku(vrtak);
            if (r < 0) continue;
            g->SetCellUtf8(1, r, CisloNaTextUtf8(5, prumer));
            nacteno = true;
        }
    } catch (...) {
        dokonci();
        throw;
    }
    dokonci();
}

void TDirkomatForm::Natiprmeryvrtk1Click() {
    if (OpenDialog1.Execute(this)) NactiPrumery();
}

void TDirkomatForm::Definovatprmryvrtk1Click() {
    DefinicePrumeruVrtakuForm->Show();
}
