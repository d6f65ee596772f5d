#pragma once

#include "pabx/tparametrospabx.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>
#include <span>

class TE2PromPabx;

// Control values of the trunk pages to and from the trunk records of the image.
class TConversoesTroncoPabx
{
public:
    // Capacity list: "Desabilitado", "Tronco bidirecional", "Ligações saintes",
    // "Ligações entrantes" -> 00 00, 01 01, 00 01, 01 00.
    static void gravaCapacidade(TE2PromPabx& e2, int tronco, int item);
    // The item whose bytes are stored; none for any other value.
    static std::optional<int> carregaCapacidade(const TE2PromPabx& e2, int tronco);

    // Dialling: the item index ("DTMF", "Decádico") is the byte.
    static void gravaDiscagem(TE2PromPabx& e2, int tronco, int item);
    static int carregaDiscagem(const TE2PromPabx& e2, int tronco);

    // Money-save list: item 0 blocks (01) and keeps the mode; item k > 0 opens (00)
    // with mode k - 1.
    static void gravaMoneySave(TE2PromPabx& e2, int tronco, int item);
    static int carregaMoneySave(const TE2PromPabx& e2, int tronco);

    // Smart routes: selection byte (01 "Qualquer tipo de ligação", else 00) and
    // the six prefix tables.
    struct TRotas
    {
        quint8 selecao = 0;
        std::array<bool, 6> tabelas{};
        bool algumaTabela() const
        {
            for (bool t : tabelas)
                if (t)
                    return true;
            return false;
        }
    };
    static constexpr int itemSomenteLocal = 0;
    static constexpr int itemQualquer = 1;
    static constexpr int itemPorTabela = 2;
    static quint8 rotaInteligenteParaByte(int item) { return item == itemQualquer ? 1 : 0; }
    static void gravaRotasInteligentes(TE2PromPabx& e2, int tronco, quint8 selecao,
                                       const std::array<bool, 6>& tabelas);
    static TRotas carregaRotasInteligentes(const TE2PromPabx& e2, int tronco);
    // The list item a stored record shows: "Por tabela" when a table is set.
    static int itemRotas(const TRotas& r)
    {
        return r.algumaTabela() ? itemPorTabela : (r.selecao <= 2 ? int(r.selecao) : itemSomenteLocal);
    }

    // One-byte switches of a trunk: the byte a ticked box writes; a clear box
    // writes the other one (00/01).
    struct TChave
    {
        TIdParametroPabx id;
        quint8 ligado;
    };
    static std::span<const TChave> chaves();
    static std::optional<TChave> chave(TIdParametroPabx id);
    static void gravaChave(TE2PromPabx& e2, TIdParametroPabx id, int tronco, bool marcado);
    static bool carregaChave(const TE2PromPabx& e2, TIdParametroPabx id, int tronco);

    // Loop times (ms) stored in units of 10 ms: an empty field or one outside
    // 100..2000 stores 100 (1000 ms).
    static quint8 tempoLoopParaByte(const QString& texto);
    static int byteParaTempoLoop(quint8 b) { return int(b) * 10; }
    // Leaving a loop-time field: empty becomes 1000, then 100..2000.
    static int ajustaTempoLoop(const QString& texto);
    static void gravaTempoLoop(TE2PromPabx& e2, int tronco, const QString& texto);
    static void gravaTempoEsperaLoop(TE2PromPabx& e2, int tronco, const QString& texto);
    static int carregaTempoLoop(const TE2PromPabx& e2, int tronco);
    static int carregaTempoEsperaLoop(const TE2PromPabx& e2, int tronco);
};
