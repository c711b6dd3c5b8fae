// A line of the rejection report (the check's debug window and the test
// combination) opens the editor of its condition as the condition's own
// command does, for every type code: the conditions of the manager and the
// elements of the list conditions.
#include <QDialog>
#include <set>

#include "SupportoEditori.h"
#include "conditions/T_GestoreCondizionamenti.h"
#include "core/windows/EsecuzioneModale.h"
#include "printing/windows/TFormDebug.h"

namespace {

class RigheReport : public TFinestraEditori {
protected:
    QStringList aperti;
    void SetUp() override {
        Avvia(10);
        ImpostaEsecuzioneEditori([this](QDialog& d) {
            aperti << d.metaObject()->className();
            return int(QDialog::Rejected);
        });
    }
    // The editors the condition's command opens, and those its report line opens.
    std::pair<QStringList, QStringList> Editori(T_Cond_Common& c) {
        aperti.clear();
        c.Modifica();
        const QStringList comando = aperti;
        aperti.clear();
        TFormDebug::ApriEditorRiga(TErrore{&c, c.NomeEsteso, QStringLiteral("Tipo"), QStringLiteral("1")});
        return {comando, aperti};
    }
};

TEST_F(RigheReport, EveryTypeOpensItsEditorFromAReportLine) {
    auto& g = dynamic_cast<T_GestoreCondizionamenti&>(*GestoreCondizionamenti);
    std::vector<std::unique_ptr<T_Cond_Common>> elementi;
    std::vector<T_Cond_Common*> condizioni;
    for (int i = 1; i <= g.NumeroCondizioni; ++i)
        if (T_Cond_Common* c = g.Condizione(i)) condizioni.push_back(c);
    // The element types, each on its own (types 34 to 37 and 40 to 47).
    for (int t = 27; t < 256; ++t)
        if (auto e = g.CreaElemento(uint8_t(t)); e && e->Tipo == t) {
            condizioni.push_back(e.get());
            elementi.push_back(std::move(e));
        }
    std::set<int> provati;
    for (T_Cond_Common* c : condizioni) {
        SCOPED_TRACE(int(c->Tipo));
        provati.insert(c->Tipo);
        const auto [comando, riga] = Editori(*c);
        EXPECT_EQ(riga, comando);
        EXPECT_EQ(riga.size(), 1);
    }
    for (int t : {25, 26, 44}) EXPECT_TRUE(provati.count(t)) << t;
    EXPECT_GE(provati.size(), size_t(26 + 12));
}

}  // namespace
