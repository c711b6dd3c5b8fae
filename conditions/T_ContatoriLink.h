// The recovery counters of the 26 link letters for the column under test:
// per letter the uses of each recovery level (1 to 255) and the recoveries
// used. The score tables count into it from the column test; the link manager
// derives from it and adds the allowed-errors tables, the verdict and the
// report. Only the counters the column touched are reset before the next one,
// so a reset costs what the column used, not 26 x 255 counters.
#pragma once
#include <QChar>
#include <array>
#include <cstdint>

class T_GestoreCondizionamenti_Common;

class T_ContatoriLink {
public:
    static constexpr int NumeroLettere = 26;
    static constexpr int MassimoLivello = 255;

    virtual ~T_ContatoriLink() = default;

    // Letter 'A'..'Z' as 0..25; -1 for anything else.
    static int IndiceLettera(QChar lettera) {
        const char16_t c = lettera.unicode();
        return (c >= u'A' && c <= u'Z') ? int(c - u'A') : -1;
    }

    // One use of the recovery level by the letter: true while the level's uses
    // in this column do not exceed the level. A letter or level outside the
    // counters is refused.
    bool ContaErroreLink(int lettera, int livello) {
        if (unsigned(lettera) >= unsigned(NumeroLettere) || unsigned(livello - 1) >= unsigned(MassimoLivello))
            return false;
        int32_t& c = contatori_[lettera][livello];
        if (c++ == 0) toccati_[numeroToccati_++] = uint16_t(lettera * 256 + livello);
        ++Errori[lettera];
        ++Eventi[lettera];
        if (c > livello) {
            LivelloRifiutato(lettera, livello);
            return false;
        }
        return true;
    }
    bool ContaErroreLink(QChar lettera, int livello) { return ContaErroreLink(IndiceLettera(lettera), livello); }
    // A letter literal (u'A') would otherwise be taken as an index.
    bool ContaErroreLink(char16_t lettera, int livello) { return ContaErroreLink(QChar(lettera), livello); }

    // Counters back to zero before a column.
    void AzzeraContatori();
    // Copy of the counters for a trial evaluation, and back.
    void SalvaContatori();
    void RipristinaContatori();

    int32_t ContatoreLivello(int lettera, int livello) const { return contatori_[lettera][livello]; }

    // (letter, level) pairs met while a report lists every value.
    void SegnaLivelloUsato(int lettera, int livello) {
        if (unsigned(lettera) < unsigned(NumeroLettere) && unsigned(livello - 1) < unsigned(MassimoLivello))
            LivelliUsati[lettera][livello] = true;
    }
    void AzzeraLivelliUsati();

    // The link side of the column test. The base has no allowed-errors tables:
    // it is never active and accepts every column.
    virtual bool LinkAttivi() const { return false; }
    virtual bool VerificaColonna() { return true; }
    // True when VerificaColonna accepts every column and changes nothing but
    // what one call sets, so a run may call it once instead of per column.
    virtual bool AccettaOgniColonna() const { return true; }
    // Appends the links' report lines to the manager's list.
    virtual void ElencaErrori(T_GestoreCondizionamenti_Common& gestore);

    T_GestoreCondizionamenti_Common* Gestore = nullptr;  // borrowed
    std::array<int32_t, NumeroLettere> Errori{};
    std::array<int32_t, NumeroLettere> Eventi{};
    std::array<std::array<bool, MassimoLivello + 1>, NumeroLettere> LivelliUsati{};

protected:
    // Called when a use of a level is refused (the link manager counts it).
    virtual void LivelloRifiutato(int /*lettera*/, int /*livello*/) {}

private:
    static constexpr int MassimoToccati = NumeroLettere * MassimoLivello;
    std::array<std::array<int32_t, MassimoLivello + 1>, NumeroLettere> contatori_{};
    std::array<uint16_t, MassimoToccati> toccati_{};
    int numeroToccati_ = 0;
    // Saved copy for trial evaluations: the touched entries and their values.
    std::array<uint16_t, MassimoToccati> salvatiIndici_{};
    std::array<int32_t, MassimoToccati> salvatiValori_{};
    int numeroSalvati_ = 0;
    std::array<int32_t, NumeroLettere> erroriSalvati_{};
};
