// Reading a diameters file: the shape of a line, the notice, the dialog shown while reading, the
// companion file of the open flows and the failures.
#include "Dirkomat_DefinicePrumeruVrtaku.h"
#include "Editace.h"
#include "PrumeryTest.h"
#include "Reader.h"

#include <QDir>

#include <map>
#include <string>
#include <vector>

namespace {
const QString kNotice = QStringLiteral("Informace: Jsou načteny také průměry vrtáků");
const QString kFilter = QStringLiteral("Soubor průměru vrtáků (*.dri)|*.dri|Všechny soubory (*.*)|*.*");

class NactiPrumeryTest : public DirkomatTest {
protected:
    // A board with the drills T 1, T 2, T 5, T 12 and T 50, one hole each.
    void OtevriDesku(const QString& name = QStringLiteral("deska.mer")) {
        OtevriText("T1\nX100Y100\nT2\nX200Y100\nT5\nX300Y100\nT12\nX400Y100\nT50\nX500Y100\n", name);
        ASSERT_EQ(DirkomatForm->SeznamVrtaku->Count(), 5);
        DialogSeam::Reset();
    }
    // Reads the text as a diameters file through NactiPrumery, as the dispatch point runs it.
    void Nacti(const std::string& text, const QString& name = QStringLiteral("prumery.dri")) {
        DirkomatForm->OpenDialog1.FileName = Soubor(name, text);
        Application->Dispatch([] { DirkomatForm->NactiPrumery(); });
    }
    // Column 1 of every drill's row.
    static std::map<std::string, std::string> Milimetry() {
        std::map<std::string, std::string> out;
        for (const char* v : {"T 1", "T 2", "T 5", "T 12", "T 50"})
            out[v] = MmVrtaku(v);
        return out;
    }
    static std::map<std::string, std::string> Prazdne() {
        return {{"T 1", ""}, {"T 2", ""}, {"T 5", ""}, {"T 12", ""}, {"T 50", ""}};
    }
};
} // namespace

TEST_F(NactiPrumeryTest, EachLineShapeGivesItsDiameterOrIsSkipped) {
    OtevriDesku();
    struct Case {
        const char* line;
        const char* drill; // nullptr: the line is skipped
        const char* mm;
        const char* warning = nullptr; // what the warning after the notice names of line 1
    };
    const std::vector<Case> cases = {
        {"T01 0.80 mm", "T 1", "0.80000"},
        {"T02 1,00 mm", "T 2", "1.00000"},
        {"T12 1.2 mm", "T 12", "1.20000"},
        {"T05 0.8mm", "T 5", "0.80000"},
        {"T5:0.8mm", "T 5", "0.80000"},
        {"  T 0 1   0 . 8 0  m m", "T 1", "0.80000"},
        // spaces go first, so a one-digit tool and its diameter run together: T 50 with .8
        {"T5 0.8mm", "T 50", "0.80000"},
        // a third digit already belongs to the diameter
        {"T012 0.5mm", "T 1", "20.50000"},
        // the unit set off by one character and starting with "i" marks inches
        {"T01 0.031(inch)", "T 1", "0.78740"},
        {"T01 0.031/in", "T 1", "0.78740"},
        // a unit it does not take is named, the number counts as millimetres all the same
        {"T01 0.031inch", "T 1", "0.03100", "řádek 1 (T 1): za číslem následuje text „inch“"},
        {"T01 0.031 inch", "T 1", "0.03100", "řádek 1 (T 1): za číslem následuje text „inch“"},
        {"T01 0.031mI", "T 1", "0.03100", "řádek 1 (T 1): za číslem následuje text „mI“"},
        {"T01 0.8 mm  ", "T 1", "0.80000"},
        // a run that is not a number, or no run at all, gives 0, which no drill has
        {"T01 1.2.3mm", "T 1", "0.00000", "řádek 1 (T 1): průměr 0.00000 mm je mimo rozsah 0,01–50 mm"},
        {"T01mm", "T 1", "0.00000", "řádek 1 (T 1): průměr 0.00000 mm je mimo rozsah 0,01–50 mm"},
        {"T01\t0.80mm", "T 1", "0.00000", "řádek 1 (T 1): za číslem následuje text „0.80mm“"},
        // a byte order mark before the first line is no part of it
        {"\xEF\xBB\xBFT01 0.80 mm", "T 1", "0.80000"},
        // skipped
        {"T01 0.80", nullptr, nullptr},
        {"T01 0.80   ", nullptr, nullptr},
        {"T07 0.80 mm", nullptr, nullptr},
        {"T00 0.80 mm", nullptr, nullptr},
        {"T0:0.80 mm", nullptr, nullptr},
        {"t01 0.80 mm", nullptr, nullptr},
        {"TA1 0.80 mm", nullptr, nullptr},
        {"X1T01 0.80 mm", nullptr, nullptr},
        {"T1", nullptr, nullptr},
        {"T", nullptr, nullptr},
        {"", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        DialogSeam::Reset();
        Nacti(std::string(c.line) + "\n");
        std::map<std::string, std::string> expected = Prazdne();
        if (c.drill) expected[c.drill] = c.mm;
        EXPECT_EQ(Milimetry(), expected);
        const std::vector<QString> zpravy = Zpravy();
        ASSERT_EQ(zpravy.size(), !c.drill ? 0u : c.warning ? 2u : 1u);
        if (c.drill) {
            EXPECT_EQ(zpravy[0], kNotice);
        }
        if (c.warning) {
            EXPECT_TRUE(zpravy[1].startsWith(QStringLiteral("POZOR: Soubor průměrů „prumery.dri“ obsahuje "
                                                            "sporné řádky:\n")))
                << zpravy[1].toStdString();
            EXPECT_TRUE(zpravy[1].contains(QString::fromUtf8(c.warning))) << zpravy[1].toStdString();
        }
        EXPECT_FALSE(DefinicePrumeruVrtakuForm->Visible());
    }
}

TEST_F(NactiPrumeryTest, MillimetreFileFillsColumnOneOnlyAndReportsOnce) {
    OtevriDesku();
    // Old values in every column go: the grid is emptied before reading.
    for (int r = 1; r < Prumery()->RowCount(); ++r)
        for (int c = 1; c < 4; ++c)
            Prumery()->SetCell(c, r, QStringLiteral("9"));
    Nacti("; prumery\nT01 0.80 mm\nT02 1,00 mm\nT01 0.90 mm\n");
    const std::vector<Radek> expected = {kNadpisy,
                                         {"T 1", "0.90000", "", ""},
                                         {"T 2", "1.00000", "", ""},
                                         {"T 5", "", "", ""},
                                         {"T 12", "", "", ""},
                                         {"T 50", "", "", ""}};
    EXPECT_EQ(Radky(), expected);
    // T 1 given twice: the later line wins, and the warning after the notice says so.
    EXPECT_EQ(Zpravy(),
              (std::vector<QString>{kNotice, QStringLiteral("POZOR: Soubor průměrů „prumery.dri“ obsahuje "
                                                            "sporné řádky:\nvrták T 1 je uveden na řádcích 2 "
                                                            "a 4; platí poslední z nich, řádek 4")}));
    EXPECT_FALSE(DefinicePrumeruVrtakuForm->Visible());
    EXPECT_FALSE(DefinicePrumeruVrtakuForm->Timer1->Enabled());
}

TEST_F(NactiPrumeryTest, LineEndsFromOtherSystemsReadAlike) {
    OtevriDesku();
    // "T01 0.80" has nothing after the number and must stay skipped: a CR left at the end of the
    // line would end the diameter and make it count.
    const std::string lines[] = {"T01 0.80", "T02 1,00 mm", "T05 0.031(inch)", "T12 1.5mm"};
    std::map<std::string, std::string> lf;
    for (const char* end : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(testing::Message() << "line end " << (end[0] == '\n' ? "LF" : end[1] ? "CR LF" : "CR"));
        std::string text;
        for (const std::string& l : lines)
            text += l + end;
        Nacti(text);
        if (lf.empty()) lf = Milimetry();
        EXPECT_EQ(Milimetry(), lf);
    }
    EXPECT_EQ(lf.at("T 1"), "");
    EXPECT_EQ(lf.at("T 2"), "1.00000");
    EXPECT_EQ(lf.at("T 5"), "0.78740");
    EXPECT_EQ(lf.at("T 12"), "1.50000");
}

TEST_F(NactiPrumeryTest, NoMatchingLineShowsNoNotice) {
    OtevriDesku();
    Nacti("T07 0.80 mm\nT09 1.00 mm\nnic\n");
    EXPECT_EQ(Milimetry(), Prazdne());
    EXPECT_TRUE(Zpravy().empty());
    EXPECT_FALSE(DefinicePrumeruVrtakuForm->Visible());
}

TEST_F(NactiPrumeryTest, DialogIsShownWhileReadingAndClosedAfterTheNotice) {
    OtevriDesku();
    TDefinicePrumeruVrtakuForm* dialog = DefinicePrumeruVrtakuForm;
    const TNotifyEvent onShow = dialog->OnShow, onClose = dialog->OnClose;
    std::vector<std::string> events;
    dialog->OnShow = [&] {
        events.push_back("show");
        onShow();
    };
    dialog->OnClose = [&] {
        events.push_back(Zpravy().empty() ? "close" : "close after notice");
        onClose();
    };
    Nacti("T01 0.80 mm\n");
    // Closed before: shown for the read. Open before: closed at the end all the same.
    dialog->Show();
    Nacti("T02 0.60 mm\n");
    dialog->OnShow = onShow;
    dialog->OnClose = onClose;

    EXPECT_EQ(events, (std::vector<std::string>{"show", "close after notice", "show", "close after notice"}));
    EXPECT_EQ(Zpravy(), (std::vector<QString>{kNotice, kNotice}));
    EXPECT_FALSE(dialog->Visible());
    EXPECT_FALSE(dialog->Timer1->Enabled());
    // The headings were written by the showing.
    EXPECT_EQ(Radky().front(), kNadpisy);
}

TEST_F(NactiPrumeryTest, MissingFileReportsAfterCleanUp) {
    OtevriDesku();
    Prumery()->SetCell(1, 1, QStringLiteral("0.50000"));
    DirkomatForm->OpenDialog1.FileName = m_dir.filePath(QStringLiteral("chybi.dri"));
    Application->Dispatch([] { DirkomatForm->NactiPrumery(); });
    // The grid was emptied and lists the drills; no notice, only the error, and the dialog closed.
    EXPECT_EQ(Milimetry(), Prazdne());
    EXPECT_EQ(Radky().size(), 6u);
    EXPECT_EQ(Zpravy(), std::vector<QString>{QStringLiteral("Chyba: File not found")});
    EXPECT_FALSE(DefinicePrumeruVrtakuForm->Visible());
    EXPECT_FALSE(DefinicePrumeruVrtakuForm->Timer1->Enabled());

    // Not a file: another platform text, the same clean-up.
    DialogSeam::Reset();
    DirkomatForm->OpenDialog1.FileName = m_dir.path();
    Application->Dispatch([] { DirkomatForm->NactiPrumery(); });
    EXPECT_EQ(Zpravy(), std::vector<QString>{QStringLiteral("Chyba: File access denied")});
    EXPECT_FALSE(DefinicePrumeruVrtakuForm->Visible());
}

TEST_F(NactiPrumeryTest, MenuAndToolbarAskForTheFile) {
    OtevriDesku();
    const QString path = Soubor(QStringLiteral("jine.dri"), "T02 0.6 mm\n");
    DialogSeam::PushFile(path);
    DirkomatForm->Natiprmeryvrtk1->Click();
    ASSERT_FALSE(DialogSeam::Log().empty());
    EXPECT_EQ(DialogSeam::Log().front().kind, QStringLiteral("open"));
    EXPECT_EQ(DialogSeam::Log().front().caption, kFilter);
    EXPECT_EQ(DirkomatForm->OpenDialog1.FileName, path);
    EXPECT_EQ(MmVrtaku("T 2"), "0.60000");
    EXPECT_EQ(Zpravy(), std::vector<QString>{kNotice});

    // Cancelled: nothing is read and nothing changes.
    DialogSeam::Reset();
    DirkomatForm->ToolButton8->Click();
    ASSERT_EQ(DialogSeam::Log().size(), 1u);
    EXPECT_EQ(DialogSeam::Log().front().text, path); // the dialog opens on the last file
    EXPECT_EQ(MmVrtaku("T 2"), "0.60000");
    EXPECT_TRUE(Zpravy().empty());
}

TEST_F(NactiPrumeryTest, OpenReadsTheCompanionFile) {
    Soubor(QStringLiteral("deska.DRI"), "T01 0.80 mm\nT50 3.2 mm\n");
    OtevriDesku();
    // OtevriDesku clears the log after opening; read it again to see the notice of the open.
    EXPECT_EQ(MmVrtaku("T 1"), "0.80000");
    EXPECT_EQ(MmVrtaku("T 50"), "3.20000");
    EXPECT_EQ(DirkomatForm->OpenDialog1.FileName, m_dir.filePath(QStringLiteral("deska.DRI")));
    EXPECT_FALSE(DefinicePrumeruVrtakuForm->Visible());

    DialogSeam::Reset();
    Otevri(m_dir.filePath(QStringLiteral("deska.mer")));
    EXPECT_EQ(Zpravy(), std::vector<QString>{kNotice});
}

// The companion file read by the open flows warns as the diameters command does.
TEST_F(NactiPrumeryTest, OpenWarnsOfTheCompanionsDoubtfulLines) {
    Soubor(QStringLiteral("deska.DRI"), "\xEF\xBB\xBFT01 0.8 in\r\nT50 3.2 mm\r\n");
    OtevriDesku();
    EXPECT_EQ(MmVrtaku("T 1"), "0.80000");
    DialogSeam::Reset();
    Otevri(m_dir.filePath(QStringLiteral("deska.mer")));
    EXPECT_EQ(Zpravy(), (std::vector<QString>{
                            kNotice, QStringLiteral("POZOR: Soubor průměrů „deska.DRI“ obsahuje "
                                                    "sporné řádky:\nřádek 1 (T 1): za číslem "
                                                    "následuje text „in“, převzat je průměr 0.80000 mm")}));
}

TEST_F(NactiPrumeryTest, OpenWithoutCompanionEmptiesDropKeeps) {
    Soubor(QStringLiteral("deska.DRI"), "T01 0.80 mm\n");
    OtevriDesku();
    ASSERT_EQ(MmVrtaku("T 1"), "0.80000");
    // Dropping a board without a companion keeps the diameters, which still apply to T 1.
    const QString bez = Soubor(QStringLiteral("bez.mer"), "T1\nX100Y100\n");
    Application->Dispatch([&] { DirkomatForm->UpusteniSouboru(bez); });
    EXPECT_EQ(MmVrtaku("T 1"), "0.80000");
    double mm = -1;
    EXPECT_TRUE(PrumerVrtaku(1, mm));
    EXPECT_EQ(mm, 0.8);
    EXPECT_TRUE(Zpravy().empty());
    // Opening it empties every cell below the headings: T 1 has no row until the dialog lists it.
    Otevri(bez);
    EXPECT_EQ(MmVrtaku("T 1"), "<none>");
    EXPECT_FALSE(PrumerVrtaku(1, mm));
    for (std::size_t r = 1; r < Radky().size(); ++r)
        EXPECT_EQ(Radky()[r], Radek{});
    EXPECT_TRUE(Zpravy().empty());
}

TEST_F(NactiPrumeryTest, TheSampleBoardReadsWithItsDiameters) {
    Otevri(Example(QStringLiteral("deska.mer")));
    EXPECT_EQ(Zpravy(), std::vector<QString>{kNotice});
    EXPECT_GT(PocetOtvoru, 0);
    for (int i = 0; i < DirkomatForm->SeznamVrtaku->Count(); ++i) {
        SCOPED_TRACE(DirkomatForm->SeznamVrtaku->Text(i).toStdString());
        const std::string mm = MmVrtaku(DirkomatForm->SeznamVrtaku->Text(i).toStdString());
        EXPECT_FALSE(mm.empty());
        EXPECT_GT(TextNaCislo(std::string_view(mm)), 0);
    }
}
