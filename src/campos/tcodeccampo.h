#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

// What a text typed into a field gives: the bytes to store, or why it cannot be stored.
struct TValorCampo
{
    QByteArray bytes;
    QString erro;
    bool ok() const { return erro.isEmpty(); }
    static TValorCampo recusa(const QString& mensagem) { return {{}, mensagem}; }
};

// One kind of value of a central's memory: how its bytes read as the text a
// page shows, how a typed text becomes bytes, the rule applied when the user
// leaves the field, and, for lists, the captions offered.
class TCodecCampo
{
public:
    virtual ~TCodecCampo() = default;

    // The text for these bytes, as the pages show it (no check that it reads back).
    virtual QString texto(const QByteArray& bytes) const = 0;
    // The bytes for a text (already through the exit rule); `atuais` are the
    // bytes held now, for values that share their bytes with others.
    virtual TValorCampo bytes(const QString& texto, const QByteArray& atuais) const;
    // What leaving the field does to its text.
    virtual QString corrige(const QString& texto) const { return texto; }
    // The captions of a list (empty: free text).
    virtual QStringList opcoes() const { return {}; }
    // Whether a text typed can be stored at all (read-only codecs cannot).
    virtual bool editavel() const { return true; }

    // The text a control may show: only when storing it back gives the same
    // bytes; otherwise the value cannot be shown and must be left alone.
    std::optional<QString> textoFiel(const QByteArray& bytes) const;
    // The text of a value no control can show.
    static QString desconhecido(const QByteArray& bytes);

    // A codec from functions. Without `deTexto` it only shows values.
    struct TFuncoes
    {
        std::function<QString(const QByteArray&)> paraTexto;
        std::function<TValorCampo(const QString&, const QByteArray&)> deTexto;
        std::function<QString(const QString&)> saida;
        QStringList opcoes;
    };
    static std::shared_ptr<const TCodecCampo> deFuncoes(TFuncoes f);
    // A codec that only shows (the comparison of pages not yet on fields).
    static std::shared_ptr<const TCodecCampo> soMostra(std::function<QString(const QByteArray&)> paraTexto);
};

using TCodecPtr = std::shared_ptr<const TCodecCampo>;
