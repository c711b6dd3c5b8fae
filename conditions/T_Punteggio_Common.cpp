#include "conditions/T_Punteggio_Common.h"

#include <algorithm>
#include <vector>

#include "conditions/TEsameTraLink.h"
#include "conditions/T_Cond_Common.h"
#include "conditions/T_GestoreCondizionamenti_Common.h"
#include "platform/FileBinario.h"

namespace {
void AzzeraParte(TPartePunteggio& p) {
    p.Usata = false;
    p.Lettera = u'A';
    p.GruppoTra = 0;
    p.Valori.fill(TValorePunteggio{});
}

bool StatoUsato(const TPartePunteggio& p, int max) {
    for (int v = 0; v <= max; ++v)
        if (p.Valori[size_t(v)].Stato != 0) return true;
    return false;
}

// A part as it stands in the record: Usata, letter byte, group, values 0..max+3.
void ScriviParte(const TPartePunteggio& p, int max, std::vector<uint8_t>& b) {
    b.push_back(p.Usata ? 1 : 0);
    b.push_back(uint8_t(p.Lettera.unicode() & 0xFF));
    const uint16_t g = uint16_t(p.GruppoTra);
    b.push_back(uint8_t(g & 0xFF));
    b.push_back(uint8_t(g >> 8));
    for (int v = 0; v <= max + 3; ++v) {
        b.push_back(p.Valori[size_t(v)].Stato);
        b.push_back(p.Valori[size_t(v)].Livello);
    }
}

bool LeggiParte(const uint8_t*& q, int max, TPartePunteggio& p) {
    p.Usata = q[0] != 0;
    p.Lettera = QChar(char16_t(q[1]));
    p.GruppoTra = int16_t(uint16_t(q[2] | (q[3] << 8)));
    q += 4;
    bool recuperi = false;
    for (int v = 0; v <= max + 3; ++v, q += 2) {
        p.Valori[size_t(v)] = TValorePunteggio{q[0], q[1]};
        if (q[0] == 2) {
            recuperi = true;
            if (q[1] == 0) return false;  // a recovery needs a level 1..255
        }
    }
    if (p.GruppoTra < 0 || p.GruppoTra > T_Punteggio_Common::MassimoGruppoTra) return false;
    if (recuperi && T_ContatoriLink::IndiceLettera(p.Lettera) < 0) return false;
    return true;
}

QString TestoSegno(int& valore) {
    if (valore >= -999) return {};
    static const char* const segni[] = {"1", "X", "2"};
    valore += 10000;
    const char* s = (valore >= 0 && valore <= 2) ? segni[valore] : "?";
    return QStringLiteral("Segno ") + QLatin1String(s);
}
}  // namespace

T_Punteggio_Common::T_Punteggio_Common(int16_t min, int16_t max, int16_t campoMax, const QString& caption,
                                       bool conConsecutivi, T_ContatoriLink* link,
                                       T_GestoreCondizionamenti_Common* gestore)
    : ConConsecutivi(conConsecutivi),
      CampoMin(1),
      CampoMax(campoMax),
      Min(min),
      Max(std::clamp<int16_t>(max, 0, MassimoMax)),
      Caption(caption),
      Link(link),
      Gestore(gestore) {
    Azzera();
}

void T_Punteggio_Common::Azzera() {
    AzzeraParte(Presenza);
    AzzeraParte(Consecutivi);
    Attivo = false;
    usoPresenza_ = usoConsecutivi_ = false;
}

bool T_Punteggio_Common::AzzeraTabella(bool presenza) {
    AzzeraParte(presenza ? Presenza : Consecutivi);
    (presenza ? usoPresenza_ : usoConsecutivi_) = false;
    Attivo = Presenza.Usata || Consecutivi.Usata;
    return Attivo;
}

void T_Punteggio_Common::Assegna(const T_Punteggio_Common& s) {
    Min = s.Min;
    Max = s.Max;
    Caption = s.Caption;
    ConConsecutivi = s.ConConsecutivi;
    CampoMin = s.CampoMin;
    CampoMax = s.CampoMax;
    Presenza = s.Presenza;
    Consecutivi = s.Consecutivi;
    Attivo = s.Attivo;
    usoPresenza_ = s.usoPresenza_;
    usoConsecutivi_ = s.usoConsecutivi_;
}

bool T_Punteggio_Common::CalcolaAttiva(bool& attivo, bool& usataPresenza, bool& usataConsecutivi,
                                       bool abilitata) const {
    attivo = usataPresenza = usataConsecutivi = false;
    if (!abilitata) return false;
    usataPresenza = StatoUsato(Presenza, Max);
    usataConsecutivi = ConConsecutivi && StatoUsato(Consecutivi, Max);
    attivo = usataPresenza || usataConsecutivi;
    return attivo;
}

void T_Punteggio_Common::AggiornaAttiva(bool abilitata) {
    bool a = false;
    CalcolaAttiva(a, usoPresenza_, usoConsecutivi_, true);
    Presenza.Usata = abilitata && usoPresenza_;
    Consecutivi.Usata = abilitata && usoConsecutivi_;
    Attivo = abilitata && a;
}

void T_Punteggio_Common::ContaTra(int valore, int valoreCons) {
    if (!Gestore) return;
    if (UsoTraPresenza()) Gestore->ContaTra(Presenza.GruppoTra, valore);
    if (UsoTraConsecutivi()) Gestore->ContaTra(Consecutivi.GruppoTra, valoreCons);
}

bool T_Punteggio_Common::Semplice() const {
    if (Presenza.GruppoTra != 0) return false;
    for (int v = 0; v <= UltimoValore; ++v)
        if (Presenza.Valori[size_t(v)].Stato > 1 || Consecutivi.Valori[size_t(v)].Stato != 0) return false;
    return true;
}

bool T_Punteggio_Common::HaRecuperi(const TPartePunteggio& parte) const {
    for (int v = 0; v <= UltimoValore; ++v)
        if (parte.Valori[size_t(v)].Stato == 2) return true;
    return false;
}

void T_Punteggio_Common::SegnaLivelliUsati(const TPartePunteggio& parte) {
    if (!Link) return;
    const int lettera = T_ContatoriLink::IndiceLettera(parte.Lettera);
    for (int v = 0; v <= UltimoValore; ++v)
        if (parte.Valori[size_t(v)].Stato == 2) Link->SegnaLivelloUsato(lettera, parte.Valori[size_t(v)].Livello);
}

void T_Punteggio_Common::RegistraParte(TPartePunteggio& parte, int valore, const QString& testoValore,
                                       T_Cond_Common* oggetto, const QString& condizione, const QString& tipo) {
    SegnaLivelliUsati(parte);
    // The column test's own rule, with its count on the link.
    const bool accettato = ParteAccetta(parte, valore);
    if (!accettato || Gestore->ElencaTutto)
        Gestore->ListaErrori.push_back(TErrore{oggetto, condizione, tipo, testoValore});
}

void T_Punteggio_Common::RegistraErrore(int valore, int valoreCons, T_Cond_Common* oggetto,
                                        const QString& nomeCondizione, const QString& tipo) {
    if (!Gestore) return;
    const QString segno = TestoSegno(valore);
    const QString condizione =
        !nomeCondizione.isEmpty() ? nomeCondizione : (oggetto ? oggetto->NomeEsteso : QString());
    const QString t = !tipo.isEmpty() ? tipo : Caption;
    if (Gestore->CalcoloRendimento) {
        if (!Attivo) return;
        if (Presenza.Usata) {
            TInfoCondizione i;
            i.Oggetto = oggetto;
            i.Condizione = condizione;
            i.Tipo = ConConsecutivi ? t + QStringLiteral(" (Pres.)") : t;
            i.Punteggio = this;
            Gestore->ListaPunteggi.push_back(i);
        }
        if (Consecutivi.Usata) {
            TInfoCondizione i;
            i.Oggetto = oggetto;
            i.Condizione = condizione;
            i.Tipo = t + QStringLiteral(" (Cons.)");
            i.Punteggio = this;
            i.ParteConsecutivi = true;
            Gestore->ListaPunteggi.push_back(i);
        }
        return;
    }
    if (!Attivo) return;
    if (Presenza.Usata) {
        QString testo = segno.isEmpty() ? QString::number(valore) : segno;
        if (ConConsecutivi) testo += QStringLiteral(" (Pres.)");
        RegistraParte(Presenza, valore, testo, oggetto, condizione, t);
    }
    if (Consecutivi.Usata)
        RegistraParte(Consecutivi, valoreCons, QString::number(valoreCons) + QStringLiteral(" (Cons.)"), oggetto,
                      condizione, t);
}

void T_Punteggio_Common::ElencaPunteggio(TEsameTraLink& esame, bool modoLink, int32_t gruppo, QChar lettera,
                                         const QString& tipo, const T_Cond_Common* oggetto) const {
    bool attivo = false, usataP = false, usataC = false;
    CalcolaAttiva(attivo, usataP, usataC, true);
    const QString t = tipo.isEmpty() ? Caption : tipo;
    const QString tCons = t + QStringLiteral(" - Consecutività");
    if (modoLink) {
        auto esamina = [&](const TPartePunteggio& parte, bool usata, const QString& caption) {
            if (!usata || parte.Lettera != lettera || !HaRecuperi(parte)) return;
            esame.Elementi.push_back(TElemTraLink{caption, oggetto});
            for (int v = 0; v <= UltimoValore; ++v)
                if (parte.Valori[size_t(v)].Stato == 2) esame.SegnaLivello(parte.Valori[size_t(v)].Livello);
        };
        esamina(Presenza, usataP, t);
        if (ConConsecutivi) esamina(Consecutivi, usataC, tCons);
        return;
    }
    auto esamina = [&](const TPartePunteggio& parte, bool usata, const QString& caption) {
        if (!usata || parte.GruppoTra != gruppo) return;
        esame.Elementi.push_back(TElemTraLink{caption, oggetto});
        int minimo = Max, massimo = 0;
        for (int v = 0; v <= Max; ++v)
            if (parte.Valori[size_t(v)].Stato != 0) {
                minimo = v;
                break;
            }
        for (int v = Max; v >= 0; --v)
            if (parte.Valori[size_t(v)].Stato != 0) {
                massimo = v;
                break;
            }
        esame.SommaMinimi += minimo;
        esame.SommaMassimi += massimo;
    };
    esamina(Presenza, usataP, t);
    if (ConConsecutivi) esamina(Consecutivi, usataC, tCons);
}

bool T_Punteggio_Common::SalvaPunteggio(TFileBinario& f) const {
    std::vector<uint8_t> b;
    b.reserve(size_t(DimensioneRecord()));
    ScriviParte(Presenza, Max, b);
    ScriviParte(Consecutivi, Max, b);
    for (int16_t x : {CampoMin, CampoMax}) {
        b.push_back(uint8_t(uint16_t(x) & 0xFF));
        b.push_back(uint8_t(uint16_t(x) >> 8));
    }
    return ScriviBlocco(f, b.data(), int32_t(b.size()));
}

bool T_Punteggio_Common::CaricaPunteggio(TFileBinario& f) {
    std::vector<uint8_t> b(static_cast<size_t>(DimensioneRecord()));
    if (!LeggiBlocco(f, b.data(), int32_t(b.size()))) return false;
    TPartePunteggio presenza, consecutivi;
    const uint8_t* q = b.data();
    if (!LeggiParte(q, Max, presenza) || !LeggiParte(q, Max, consecutivi)) return false;
    Presenza = presenza;
    Consecutivi = consecutivi;
    CampoMin = int16_t(uint16_t(q[0] | (q[1] << 8)));
    CampoMax = int16_t(uint16_t(q[2] | (q[3] << 8)));
    return true;
}
