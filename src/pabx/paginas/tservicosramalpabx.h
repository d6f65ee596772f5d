#pragma once

#include "pabx/tparametrospabx.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <span>

class TE2PromPabx;

// Control values of the extension service pages (category, diversion, flash,
// alarm clock, hunt group, hotline, private speed dial) and of the feature
// switches, to and from the extension records of the image. The per-feature
// pages and the individual extension page share them.
class TServicosRamalPabx
{
public:
    // ---- category: byte 0 (01 "Privilegiado", else 00) and the six prefix tables
    enum TCategoria { Restrito = 0, Privilegiado = 1, SemiPrivilegiado = 2 };
    using TTabelas = std::array<bool, 6>;
    struct TCategoriaRamal
    {
        int item = Restrito; // list item to show; -1 when the stored byte means none
        TTabelas tabelas{};
    };
    static quint8 categoriaParaByte(int item) { return item == Privilegiado ? 1 : 0; }
    static void gravaCategoria(TE2PromPabx& e2, int ramal, quint8 categoria, const TTabelas& tabelas);
    // A table set shows "Semi privilegiado"; otherwise byte 0 picks the item.
    static TCategoriaRamal carregaCategoria(const TE2PromPabx& e2, int ramal);

    // ---- diversion ---------------------------------------------------------------
    static constexpr int larguraNumero = 19;
    // The flexible number of an extension stores its physical number and 18 FF;
    // any other text its digits. False (nothing stored) for a text that is no number.
    static bool gravaNumDesvio(TE2PromPabx& e2, int ramal, const QString& texto, const QStringList& endFlexivelRamais);
    // Item 0 "Desabilitado" stores 00 00 00 00; item k (1..4) 01 at byte k - 1.
    static void gravaConfigDesvio(TE2PromPabx& e2, int ramal, int item);
    // The destination as typed: an extension shows its flexible number.
    static QString retornaNumDesvio(const TE2PromPabx& e2, int ramal, const QStringList& endFlexivelRamais);
    // Position (1..4) of the first 01, 0 when none.
    static int retornaOpcaoDesvio(const TE2PromPabx& e2, int ramal);
    // "Sempre", "Se ocupado" and "Se não atender após 4 toques" need a destination.
    static bool opcaoPedeDestino(int item) { return item >= 1 && item <= 3; }

    // ---- flash time, in units of 10 ms ----------------------------------------------
    static constexpr int flashMinimo = 100;
    static constexpr int flashMaximo = 1000;
    static constexpr int flashPadrao = 800;
    // Empty, not a number, or outside 100..1000 ms stores 80 (800 ms).
    static void gravaTempoFlash(TE2PromPabx& e2, int ramal, const QString& texto);
    static int retornaTempoFlash(const TE2PromPabx& e2, int ramal);
    // Leaving the field: empty becomes 800, then 100..1000.
    static int ajustaTempoFlash(const QString& texto);

    // ---- alarm clock: option, hour, minute, 00 ------------------------------------
    struct TDespertador
    {
        int opcao = 0; // 0 "Desabilitado" .. 5 "Todos os dias"
        int hora = 0;
        int minuto = 0;
    };
    static QByteArray horarioParaBytes(int hora, int minuto);
    static void gravaDespertador(TE2PromPabx& e2, int ramal, const TDespertador& d);
    static TDespertador carregaDespertador(const TE2PromPabx& e2, int ramal);

    // ---- hunt group: list item 0 "Nenhum" (FF), 1..6 the groups 61..66 --------------
    static void gravaGrupo(TE2PromPabx& e2, int ramal, int item);
    // -1 when the stored byte is no group.
    static int carregaGrupo(const TE2PromPabx& e2, int ramal);

    // ---- hotline ------------------------------------------------------------------
    static bool gravaHotline(TE2PromPabx& e2, int ramal, const QString& texto);
    static QString carregaHotline(const TE2PromPabx& e2, int ramal);

    // ---- private speed dial: 9 numbers of 19 bytes -----------------------------------
    static constexpr int qtdeContatos = 9;
    // A contact that is no number keeps its stored entry.
    static void gravaAgendaParticular(TE2PromPabx& e2, int ramal, const QStringList& contatos);
    static QStringList carregaAgendaParticular(const TE2PromPabx& e2, int ramal);
};

// The eight feature switches of an extension: each one-byte field with the
// value a ticked box writes and the value a clear box writes. A box shows
// ticked only for the "on" value.
struct TChaveRamalPabx
{
    int sub;               // the editor's extension page
    const char* escopo;    // scroll box
    const char* linha;     // template row
    const char* caixa;     // check box of the row
    const char* caixaIndividual; // its box on the individual extension page
    const char* legendaIndividual;
    TIdParametroPabx campo;
    quint8 ligado;
    quint8 desligado;
};

class TChavesRamalPabx
{
public:
    static std::span<const TChaveRamalPabx> chaves();
    static const TChaveRamalPabx* daPagina(int sub);
    static void grava(TE2PromPabx& e2, const TChaveRamalPabx& c, int ramal, bool ligado);
    static bool carrega(const TE2PromPabx& e2, const TChaveRamalPabx& c, int ramal);
};
