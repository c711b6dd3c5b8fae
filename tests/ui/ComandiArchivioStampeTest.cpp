// "Archivio" > "Esportazione" reopening with its last settings, and
// "Stampe" > "Imposta Stampante" opening the printer set-up with its choice
// and keeping the paper of the page set-up.
#include <QCheckBox>
#include <QComboBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "SupportoEditori.h"
#include "core/Stampanti.h"
#include "core/TArchivio.h"
#include "core/TEstrazione.h"
#include "printing/windows/TFormEsportaArchivio.h"
#include "support/StampaInUso.h"

namespace {
class ComandiArchivioStampe : public TFinestraEditori {
protected:
    void SetUp() override {
        Avvia(6);
        ArchivioEstrazioni->Estrazioni.clear();
        for (int i = 0; i < 40; ++i) {
            TEstrazione e(TEstrazione::SenzaData{});
            e.Data = QDate(2020, 1, 4).addDays(i * 3);
            const uint8_t n[6] = {1, 2, 3, 4, 5, uint8_t(6 + i)};
            e.ImpostaNumeri(n);
            ArchivioEstrazioni->Estrazioni.push_back(e);
        }
    }
};
}  // namespace

TEST_F(ComandiArchivioStampe, EsportazioneRiapreConLeUltimeImpostazioni) {
    ConFinestraModale<TFormEsportaArchivio>(*w, "Archivio/Esportazione", [](TFormEsportaArchivio& f) {
        EXPECT_TRUE(f.RadioCmb->isChecked());
        EXPECT_EQ(f.SpinInizio->value(), 1);
        EXPECT_EQ(f.SpinFine->value(), 40);
        f.SpinFine->setValue(30);
        f.SpinInizio->setValue(12);
        f.CheckJolly->setChecked(true);
        f.CheckData->click();  // the column file is not offered with the date
        EXPECT_TRUE(f.RadioTesto->isChecked());
        f.RadioExcel->setChecked(true);
        f.BtnChiudi->click();
    });
    ConFinestraModale<TFormEsportaArchivio>(*w, "Archivio/Esportazione", [](TFormEsportaArchivio& f) {
        EXPECT_TRUE(f.RadioExcel->isChecked());
        EXPECT_EQ(f.SpinInizio->value(), 12);
        EXPECT_EQ(f.SpinFine->value(), 30);
        EXPECT_TRUE(f.CheckJolly->isChecked());
        EXPECT_TRUE(f.CheckData->isChecked());
        EXPECT_FALSE(f.RadioCmb->isEnabled());
        f.CheckData->click();
        EXPECT_TRUE(f.RadioCmb->isEnabled());
    });
    // The date box cleared at the last closing gives the column file back at once.
    ConFinestraModale<TFormEsportaArchivio>(*w, "Archivio/Esportazione", [](TFormEsportaArchivio& f) {
        EXPECT_FALSE(f.CheckData->isChecked());
        EXPECT_TRUE(f.RadioCmb->isEnabled());
    });
}

TEST_F(ComandiArchivioStampe, ImpostaStampanteApreLaSceltaDellaStampante) {
    const QString prima = NomeStampanteSelezionata();
    QString scelta;
    ConFinestraModale<QPrintDialog>(*w, "Stampe/Imposta Stampante", [&](QPrintDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Imposta Stampante");
        ASSERT_NE(d.printer(), nullptr);
        // The choice of the printer, the PDF writer among them on any machine.
        auto* stampanti = d.findChild<QComboBox*>("printers");
        ASSERT_NE(stampanti, nullptr);
        EXPECT_GE(stampanti->count(), 1);
        EXPECT_FALSE(stampanti->currentText().isEmpty());
        d.accept();
        scelta = d.printer()->outputFormat() == QPrinter::PdfFormat ? NomeStampantePdf : d.printer()->printerName();
    });
    // The printer confirmed there is the one the program prints on.
    EXPECT_EQ(NomeStampanteSelezionata(), scelta);
    SelezionaStampante(prima);
}

// "Stampe" > "Imposta Stampante" confirmed as it opens leaves the printer in
// use on the paper of its page set-up, a queue or the PDF writer.
TEST_F(ComandiArchivioStampe, ImpostaStampanteTieneLaCartaImpostata) {
    RICHIEDE_CODA_LETTERA();
    testsupport::SuCodaESuFileConCartaLettera([&](const QString& inUso) {
        ConFinestraModale<QPrintDialog>(*w, "Stampe/Imposta Stampante", [](QPrintDialog& d) { d.accept(); });
        EXPECT_EQ(NomeStampanteSelezionata(), inUso);
        EXPECT_EQ(testsupport::CartaInUso().toStdString(), "792 x 612");
    });
}
