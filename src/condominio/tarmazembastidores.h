#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>

// What the console keeps per cabinet of a multi-cabinet condominium central
// (cabinet 0 is the main one, 1..4 the others): numbering lists, version text and
// a copy of the cabinet's memory image. A cabinet number outside 0..4 is ignored.
class TArmazemBastidores
{
public:
    static constexpr int quantidade = 5;
    static constexpr int tamanhoMatriz = 295232;

    TArmazemBastidores();

    // The one the console keeps for the process (the main window's registry).
    static TArmazemBastidores& instancia();

    void zeraListaRamaisBastidores(int bastidor);
    void zeraListaTroncosBastidores(int bastidor);
    void setListaRamaisBastidores(const QString& numFlexivel, const QString& numFisico, int bastidor);
    void setListaTroncosBastidores(const QString& numFisico, int bastidor);
    QStringList retornaListaRamaisBastidor(int bastidor) const;
    QStringList retornaListaTroncosBastidor(int bastidor) const;
    // Every cabinet's extension and trunk lists emptied.
    void zeraTodasAsListas();

    QByteArray versao(int bastidor) const;
    void setVersao(int bastidor, const QByteArray& versao);

    // A copy of the cabinet's image.
    QByteArray retornaMatProgramacao(int bastidor) const;
    // Stores a copy of an image (cut or padded with zeros to the image size).
    void salvaMatProgramacao(int bastidor, const QByteArray& matriz);
    // Bytes a confirmed write put into that cabinet's memory, into its copy too
    // (a run past the image's end is cut).
    void escreveNaMatProgramacao(int bastidor, int endereco, const QByteArray& dados);

    // Cabinet 0's extension list with one "-N" entry per physical extension of the product.
    void setaListaRamaisComMaximo(const QString& produto);
    void setaListaTroncosComMaximo();
    void zeraMatrizesAuxProgramacao();
    // True when the cabinet's saved image counts as never read: its extension
    // list is empty, or the flexible number of the list's first position is 00 00 00
    // in that image.
    bool programacaoNaoFoiBaixada(int bastidor) const;
    bool BaixoProgramacaoDosBastidores() const;
    bool existeNumNosBastidores(const QString& numPesquisar, int bastidorAtual) const;

    QString strRamaisVinculadosRotaDeSaida() const { return fStrRamaisVinculadosRotaDeSaida; }
    void configuraStrRamaisVinculoRotaDeSaida(int tag, const QString& dado);

private:
    static bool valido(int bastidor) { return bastidor >= 0 && bastidor < quantidade; }

    std::array<QStringList, quantidade> fListaRamaisBast;
    std::array<QStringList, quantidade> fListaTroncosBast;
    std::array<QByteArray, quantidade> fVersaoBast;
    std::array<QByteArray, quantidade> fmatAuxProgBast;
    QString fStrRamaisVinculadosRotaDeSaida;
};
