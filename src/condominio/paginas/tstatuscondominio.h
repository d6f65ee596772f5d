#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <optional>

// One status event of a condominium central: 'h', cabinet, physical number, status.
struct TEventoStatusCondominio
{
    int bastidor = 0;
    int numFisico = 0;
    quint8 status = 0;
};

enum class TCorStatus { Inalterada, Azul, Vermelha };

// What one status byte does to the panels it names.
struct TEfeitoStatusCondominio
{
    bool entraPisca = false; // joins the blink list (once)
    bool saiPisca = false;   // leaves the blink list
    TCorStatus cor = TCorStatus::Inalterada;
};

// The monitor's state apart from its panels: received bytes not yet applied,
// the last status that matched a panel and the blinking positions.
class TStatusCondominio
{
public:
    static constexpr quint8 livre = 0xE0;
    static constexpr quint8 ocupado = 0xE1;
    static constexpr quint8 chamando = 0xE4;
    static constexpr quint8 fimChamada = 0xEA;

    // A whole 'h' payload, the letter included.
    void acrescenta(const QByteArray& payload) { fBuffer.append(payload); }
    bool vazio() const { return fBuffer.isEmpty(); }
    // Takes the complete events out of the buffer, in arrival order: bytes up to
    // each 'h' are dropped and the three bytes after it are one event. A tail too
    // short for an event stays for the next payload.
    QList<TEventoStatusCondominio> retiraEventos();

    // The effect of a status byte given the last status that matched a panel.
    static TEfeitoStatusCondominio efeito(quint8 status, std::optional<quint8> ultimo);
    // Applies the event to the blink list and answers its effect; `casou` says
    // whether some panel shows that position (only then the last status moves on).
    TEfeitoStatusCondominio aplica(const TEventoStatusCondominio& e, bool casou);

    std::optional<quint8> ultimoStatusRx() const { return fUltimo; }
    // Entries "<cabinet>-<physical>".
    QStringList listaRamalPisca() const { return fPisca; }
    static QString chavePisca(int bastidor, int numFisico);

    // Panel (0..191) of the j-th trunk of a cabinet's trunk list: sixteen trunks
    // fill panels 176..191, the next sixteen 160..175, and so on.
    static int painelDoTronco(int j) { return 176 - 16 * (j / 16) + (j % 16); }
    static constexpr int paineisPorBastidor = 192;
    // Text of an extension panel from its list entry: the flexible number when the
    // cabinet's numbers are known, else "*<global position>*".
    static QString textoRamal(const QString& entrada, bool comFlexivel, int bastidor);
    // Whether a cabinet list carries flexible numbers (its first entry has a number part).
    static bool temFlexiveis(const QStringList& listaRamais);
    // Cabinets present besides 0, from a presence text (last character = cabinet 1),
    // in the order the last character comes first.
    static QList<int> bastidoresPresentes(const QString& strBastidores);

private:
    QByteArray fBuffer;
    std::optional<quint8> fUltimo;
    QStringList fPisca;
};
