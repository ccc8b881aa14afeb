// The format preview of the Excellon import: the core's decision first in its list, Enter taking
// OK wherever the focus is, and lines longer than the list reachable by scrolling.
#include "Dirkomat_NahledExcellon.h"
#include "Excellon.h"
#include "TestUtil.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

#include <string>

namespace {
std::string Priklad(const char* jmeno) {
    QFile f(TestData(QStringLiteral("excellon/") + QLatin1String(jmeno)));
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

class NahledExcellonTest : public DirkomatTest {};
} // namespace

// An Allegro file without a header, millimetres in its comments, zeros and digits open: every
// control of the preview is enabled, and Enter on any of them takes the reading shown.
TEST_F(NahledExcellonTest, EnterTakesOkWhereverTheFocusIs) {
    const std::string text = Priklad("allegro-mm-nuly.drl");
    const TRozhodnutiFormatu r = RozhodniFormat(text);
    ASSERT_EQ(r.Puvod, TPuvodFormatu::Odhadnut);
    for (int kde = 0; kde < 6; ++kde)
        for (Qt::Key klavesa : {Qt::Key_Return, Qt::Key_Enter}) {
            SCOPED_TRACE(kde);
            TNahledExcellonForm n(QStringLiteral("allegro-mm-nuly.drl"), text, r);
            int ok = 0, storno = 0;
            n.OK->OnClick = [&] { ++ok; };
            n.Storno->OnClick = [&] { ++storno; };
            n.Show();
            QWidget* const ovladace[] = {n.Seznam, n.Jednotky, n.Nuly, n.Cislice, n.Storno, n.OK};
            QWidget* w = ovladace[kde];
            ASSERT_TRUE(w->isEnabled());
            w->setFocus();
            QTest::keyClick(w, klavesa);
            EXPECT_EQ(ok, 1);
            EXPECT_EQ(storno, 0);
            EXPECT_FALSE(n.Visible());
            ASSERT_TRUE(n.Platny());
            EXPECT_EQ(n.Vysledek().X, r.Data.X);
        }
    // Space on Storno is still Storno's.
    TNahledExcellonForm n(QStringLiteral("allegro-mm-nuly.drl"), text, r);
    int storno = 0;
    n.Storno->OnClick = [&] { ++storno; };
    n.Show();
    QTest::keyClick(n.Storno, Qt::Key_Space);
    EXPECT_EQ(storno, 1);
}

// The import shows the preview for a guess; Enter there imports the reading the core chose, the
// millimetres the file's comments name.
TEST_F(NahledExcellonTest, TheImportTakesTheDecisionWithEnter) {
    DialogSeam::Reset();
    DialogSeam::Push({mrCancel, {}, [] {
                          for (QWidget* w : QApplication::topLevelWidgets())
                              if (auto* n = dynamic_cast<TNahledExcellonForm*>(w))
                                  QTest::keyClick(n->Seznam, Qt::Key_Return);
                      }});
    DirkomatForm->ImportujExcellon(TestData(QStringLiteral("excellon/allegro-mm-nuly.drl")));
    ASSERT_FALSE(DialogSeam::Log().empty());
    EXPECT_EQ(DialogSeam::Log()[0].caption, QStringLiteral("Formát souboru Excellon"));
    ASSERT_EQ(PocetOtvoru, 16);
    EXPECT_EQ(OtvorX[1], 2032);
    EXPECT_EQ(OtvorY[1], -3175);

    // What the file's comments say needs no preview.
    DialogSeam::Reset();
    DirkomatForm->ImportujExcellon(TestData(QStringLiteral("excellon/kicad-format.drl")));
    for (const auto& zaznam : DialogSeam::Log())
        EXPECT_NE(zaznam.kind, QStringLiteral("modal")) << zaznam.caption.toStdString();
    ASSERT_EQ(PocetOtvoru, 6);
    EXPECT_EQ(OtvorX[1], 11938);
}

// A line longer than the list is not cut: the list scrolls sideways to its end.
TEST_F(NahledExcellonTest, LongLinesScrollSideways) {
    const std::string text = Priklad("eagle-2.5.drl");
    TNahledExcellonForm n(QStringLiteral("eagle-2.5.drl"), text, RozhodniFormat(text));
    n.Show();
    QApplication::processEvents();
    ASSERT_GT(n.Seznam->count(), 1);
    int nejdelsi = 0;
    for (int i = 0; i < n.Seznam->count(); ++i)
        nejdelsi = std::max(nejdelsi, n.Seznam->fontMetrics().horizontalAdvance(n.Seznam->item(i)->text()));
    const int sirka = n.Seznam->viewport()->width();
    ASSERT_GT(nejdelsi, sirka) << "the lines fit the list; nothing to scroll";
    QScrollBar* h = n.Seznam->horizontalScrollBar();
    EXPECT_TRUE(h->isVisible());
    EXPECT_GE(h->maximum() + sirka, nejdelsi);
    for (int i = 0; i < n.Seznam->count(); ++i)
        EXPECT_GE(n.Seznam->visualItemRect(n.Seznam->item(i)).width(),
                  n.Seznam->fontMetrics().horizontalAdvance(n.Seznam->item(i)->text()));
    EXPECT_EQ(n.Seznam->item(0)->toolTip(), n.Seznam->item(0)->text());
}

// The labels mark their letters and lead to their boxes: Alt with the letter moves the focus there,
// and each box is announced by its label's words, not by its value.
TEST_F(NahledExcellonTest, LabelsLeadToTheirBoxesWithAltKeys) {
    const std::string text = Priklad("allegro-mm-nuly.drl");
    const TRozhodnutiFormatu r = RozhodniFormat(text);
    TNahledExcellonForm n(QStringLiteral("allegro-mm-nuly.drl"), text, r);
    n.Show();
    struct Pripad {
        Qt::Key klavesa;
        QComboBox* box;
        const char* jmeno;
    };
    for (const Pripad& p : {Pripad{Qt::Key_J, n.Jednotky, "Jednotky"}, Pripad{Qt::Key_N, n.Nuly, "Nuly"},
                            Pripad{Qt::Key_S, n.Cislice, "Číslice"}}) {
        SCOPED_TRACE(p.jmeno);
        EXPECT_EQ(p.box->accessibleName(), QString::fromUtf8(p.jmeno));
        // The label that leads to the box marks the letter, as Alt with it reaches the box.
        QLabel* popisek = nullptr;
        for (QLabel* l : n.findChildren<QLabel*>())
            if (l->buddy() == p.box) popisek = l;
        ASSERT_NE(popisek, nullptr);
        EXPECT_EQ(QKeySequence::mnemonic(popisek->text()), QKeySequence(Qt::ALT | p.klavesa));
    }
    // No label shows a literal ampersand: every one has a box to lead to.
    for (QLabel* l : n.findChildren<QLabel*>())
        if (l->text().contains(QLatin1Char('&'))) {
            EXPECT_NE(l->buddy(), nullptr) << l->text().toStdString();
        }
}
