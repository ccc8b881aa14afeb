// The format preview of an Excellon file that does not state its format completely: the readings
// ranked by plausibility, the chosen one's size, hole count and drawing, and the units, zeros and
// digits to override with the preview following.
#pragma once

#include "Controls.h"
#include "Excellon.h"

#include <QComboBox>
#include <QListWidget>

#include <string>
#include <vector>

class TNahledExcellonForm : public TForm {
public:
    // `obsah` is the file's bytes, `rozhodnuti` the core's decision on them: its readings fill the
    // list, its choice first.
    TNahledExcellonForm(const QString& soubor, std::string obsah, const TRozhodnutiFormatu& rozhodnuti);
    // The reading that OK takes (the best candidate until the user chooses otherwise); valid when
    // Platny() is true.
    const TExcellonData& Vysledek() const { return m_data; }
    bool Platny() const { return m_platny; }
    const std::vector<TExcellonKandidat>& Kandidati() const { return m_kandidati; }

    QListWidget* Seznam;
    QComboBox* Jednotky;
    QComboBox* Nuly;
    QComboBox* Cislice;
    TLabel* Popis;
    TLabel* Kresba;
    TBitBtn* OK;
    TBitBtn* Storno;

protected:
    // Enter takes OK wherever the focus is, as in a dialog whose OK is the default: the list and
    // the combo boxes leave Enter to their window, and Storno does not take it for itself.
    void keyPressEvent(QKeyEvent* e) override;

private:
    void VyberKandidata(int i);
    void NastavOvladace(const TExcellonFormat& f);
    void PodleOvladacu();
    void Ukaz();

    std::string m_obsah;
    TExcellonData m_precteno;
    std::vector<TExcellonKandidat> m_kandidati;
    TExcellonData m_data;
    bool m_platny = false;
    bool m_nastavuji = false;
};

// A line of the candidate list: "2:4 palce, TZ – 65.20 × 40.10 mm, 120 otvorů".
QString PopisFormatu(const TExcellonFormat& f);
