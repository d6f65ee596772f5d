#pragma once

#include "campos/tcampo.h"
#include "campos/tedicaoimagem.h"

#include <QObject>
#include <QPointer>
#include <QSpinBox>
#include <QString>
#include <QWidget>
#include <optional>

// One field of the image bound to the control that shows it (a line edit, a
// list, a check box or a spin box; a line edit may carry up-down arrows).
// A refresh records the text shown; the field counts as edited only when the
// control's text differs from it, so a value the control cannot show
// ("desconhecido (XX)") or a byte it would clamp is never written back unless
// the user changes it. Committing runs the field's exit rule first, exactly as
// leaving the field does.
class TLigacaoCampo : public QObject
{
    Q_OBJECT
public:
    TLigacaoCampo(const TCampo& campo, QWidget* controle, QObject* parent = nullptr);

    const TCampo& campo() const { return fCampo; }
    // Another field on the same control (an individual page choosing another port).
    void setCampo(const TCampo& campo) { fCampo = campo; }
    QWidget* controle() const { return fControle; }
    // Up-down arrows beside a line edit: they start from the field's value and
    // write the exit rule's value into it.
    void acoplaSetas(QSpinBox* setas);

    // Shows the bytes of the field (unknown values as "desconhecido (XX)").
    void atualiza(const QByteArray& bytes);
    // Shows the field as `imagem` holds it.
    void atualizaDe(const QByteArray& imagem) { atualiza(fCampo.de(imagem)); }
    // What the control shows now.
    QString textoAtual() const;
    // The text shown at the last refresh.
    QString textoMostrado() const { return fMostrado; }
    bool editado() const { return textoAtual() != fMostrado; }
    // The control shows a value it cannot represent.
    bool desconhecido() const { return fDesconhecido; }
    // The exit rule on the control's text.
    void aplicaSaida();
    // When edited: the exit rule, then the codec over `imagem`'s bytes; the
    // value joins `edicao` and becomes the text shown. A refused text is
    // returned and nothing is recorded.
    std::optional<TProblemaCampo> confirma(TEdicaoImagem& edicao, const QByteArray& imagem);
    // Makes the text shown the reference (nothing to commit).
    void marcaMostrado() { fMostrado = textoAtual(); }
    // Writes a text into the control as the user would type it (the generator).
    void defineTexto(const QString& texto);

private:
    void mostraTexto(const QString& texto);
    void mostraDesconhecido(const QByteArray& bytes);
    void sincronizaSetas();

    TCampo fCampo;
    QPointer<QWidget> fControle;
    QPointer<QSpinBox> fSetas;
    QString fMostrado;
    bool fDesconhecido = false;
    QString fPlaceholderOriginal;
    int fMinimoOriginal = 0;
};
