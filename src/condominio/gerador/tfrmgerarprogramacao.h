#pragma once

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLineEdit;
class QPushButton;

// The flexible-number fields of an editor, as the generator fills them.
class ICamposNumeracaoFlexivel
{
public:
    virtual ~ICamposNumeracaoFlexivel() = default;
    // Puts the number into the field of that physical number (nothing when none).
    virtual void localizaCampoCarregaValor(int numFisico, const QString& numFlexivel) = 0;
    virtual void zeraCamposNumeracaoFlexivel() = 0;
};

// "Gerar numeração flexível": fills a run of an editor's flexible-number fields
// with consecutive numbers. Only the fields change; the editor writes them later.
// The condominium passes its current cabinet (typed physical numbers are
// system-wide); a single-cabinet central passes 0.
class TfrmGerarProgramacao : public QDialog
{
    Q_OBJECT
public:
    TfrmGerarProgramacao(ICamposNumeracaoFlexivel& campos, QStringList listaRamais, int bastidor,
                         QWidget* parent = nullptr);

    QLineEdit* edtNumFisicoInicial() const { return fFisico; }
    QLineEdit* edtQtdeParaGerar() const { return fQtde; }
    QLineEdit* edtNumFlexivelIncial() const { return fFlexivel; }
    QPushButton* btnGerar() const { return fGerar; }
    QPushButton* btnLimparCampos() const { return fLimpar; }
    QCheckBox* chkLimparCampos() const { return fChkLimpar; }

private:
    void btnGerarClick();
    QLineEdit* campo(const QString& nome, int digitos);

    ICamposNumeracaoFlexivel& fCampos;
    QStringList listaRamais;
    int fBastidor;
    QLineEdit* fFisico;
    QLineEdit* fQtde;
    QLineEdit* fFlexivel;
    QPushButton* fGerar;
    QPushButton* fLimpar;
    QCheckBox* fChkLimpar;
};
