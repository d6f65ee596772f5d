#pragma once

#include "ui/clonagem/tlinhasclonadas.h"
#include "ui/paginas/tpaginacampos.h"

#include <QList>
#include <QStringList>

class QSpinBox;

// A page of one row per position (extension), cloned from a template row: the
// model builds the template's controls in modelo(), names which control of a
// row shows which parameter, and the page clones the rows for the positions
// and binds each row's control to that position's field.
class TPaginaPorPosicao : public TPaginaCampos
{
    Q_OBJECT
public:
    TPaginaPorPosicao(TContextoPagina& contexto, const QString& nome, const QString& titulo,
                      const QString& nomeScroll, const QString& nomeModelo, int larguraLinha, int alturaLinha,
                      QWidget* parent = nullptr);

    QGroupBox* modelo() const override { return fLinhas.modelo; }
    // The control named `prefixo…` of each row shows parameter `nome`;
    // `prefixoSetas` names up-down arrows beside it (a line edit).
    void defineCampo(const QString& prefixo, const char* nome, const QString& prefixoSetas = QString());
    // Rows for the registry entries `lista` (template first), in cabinet `bastidor`;
    // each row is captioned with the template's words ("Ramal", or what the
    // model set) and its number within the central. Made when the page is first
    // shown or its rows first reached (constroiAoMostrar), then filled from the image.
    void clona(const QStringList& lista, int bastidor = 0);
    // The rows made so far, without making them: for refreshing and committing,
    // which have nothing to do on rows not made yet.
    const QList<QGroupBox*>& linhasFeitas() const { return fLinhas.linhas; }

    template <class W>
    W* controle(int fisico, const QString& prefixo) const
    {
        garanteConstruida();
        return fLinhas.controle<W>(fisico, prefixo);
    }
    template <class W>
    QList<W*> controlesRow(const QString& prefixo) const
    {
        garanteConstruida();
        return fLinhas.controles<W>(prefixo);
    }
    const TLinhasClonadas& linhasClonadas() const
    {
        garanteConstruida();
        return fLinhas;
    }

protected:
    // After the rows were made, before they are filled: the model's own wiring of each row.
    virtual void aoClonar() {}

private:
    struct TColuna
    {
        QString prefixo;
        const char* nome;
        QString prefixoSetas;
    };
    void ligaLinha(QGroupBox* linha);
    void clonaJa(const QStringList& lista, int bastidor);

    TLinhasClonadas fLinhas;
    QList<TColuna> fColunas;
};
