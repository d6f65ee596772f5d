#pragma once

#include "ui/paginas/tpaginaporposicao.h"

#include <QHash>
#include <functional>

class QComboBox;

// "Configuração de categoria": per extension its category and its permission
// table, both held in one byte (table in the high nibble, category in the low
// one). The doorman's position offers only the categories a doorman may have.
// A row left as shown keeps its byte.
class TPaginaCategoriaCondominio : public TPaginaPorPosicao
{
    Q_OBJECT
public:
    static const QStringList categorias;
    static const QStringList categoriasPortaria;
    static const QStringList tabelas;

    // `portaria`: the doorman's position in the cabinet, or -1.
    TPaginaCategoriaCondominio(TContextoPagina& contexto, std::function<int()> portaria);

    void clonaRamais(const QStringList& ramais, int bastidor);
    void atualizaCampos() override;
    QList<TProblemaCampo> confirma() override;

    QComboBox* categoria(int fisico) const;
    QComboBox* tabela(int fisico) const;

    // Fills a category list for a stored byte (the doorman's list when `portaria`).
    static void preenche(QComboBox* categoria, quint8 byte, bool portaria);
    // The byte a category and a table choice store.
    static quint8 byteDe(const QComboBox* categoria, const QComboBox* tabela);
    // The table choice and its caption are usable only for "1-Semi-Privilegiado".
    static void habilitaTabela(const QComboBox* categoria, QWidget* tabela, QWidget* rotulo);

protected:
    void aoClonar() override;

private:
    std::function<int()> fPortaria;
    QHash<const QComboBox*, QString> fMostrado;
};
