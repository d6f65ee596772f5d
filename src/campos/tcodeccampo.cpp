/*
 * Gives codecs their shared defaults: a bytes() that refuses every text, the round-trip test
 * textoFiel that decides whether a control may show a value, and codecs built from plain
 * functions. Each function left empty falls back: paraTexto to the unknown-bytes text, deTexto to
 * the refusal, saida to the unchanged text.
 */
#include "campos/tcodeccampo.h"

TValorCampo TCodecCampo::bytes(const QString&, const QByteArray&) const
{
    return TValorCampo::recusa(QStringLiteral("Este valor não pode ser alterado."));
}

std::optional<QString> TCodecCampo::textoFiel(const QByteArray& b) const
{
    if (!editavel())
        return std::nullopt;
    const QString t = texto(b);
    const TValorCampo v = bytes(t, b);
    if (!v.ok() || v.bytes != b)
        return std::nullopt;
    return t;
}

QString TCodecCampo::desconhecido(const QByteArray& b)
{
    return QStringLiteral("desconhecido (%1)").arg(QString::fromLatin1(b.toHex(' ').toUpper()));
}

namespace {

class TCodecFuncoes : public TCodecCampo
{
public:
    explicit TCodecFuncoes(TFuncoes f) : f(std::move(f)) {}
    QString texto(const QByteArray& b) const override { return f.paraTexto ? f.paraTexto(b) : desconhecido(b); }
    TValorCampo bytes(const QString& t, const QByteArray& atuais) const override
    {
        return f.deTexto ? f.deTexto(t, atuais) : TCodecCampo::bytes(t, atuais);
    }
    QString corrige(const QString& t) const override { return f.saida ? f.saida(t) : t; }
    QStringList opcoes() const override { return f.opcoes; }
    // Editable exactly when a deTexto was given, so every soMostra codec is read-only and
    // textoFiel returns nothing for it.
    bool editavel() const override { return bool(f.deTexto); }

private:
    TFuncoes f;
};

} // namespace

TCodecPtr TCodecCampo::deFuncoes(TFuncoes f) { return std::make_shared<TCodecFuncoes>(std::move(f)); }

TCodecPtr TCodecCampo::soMostra(std::function<QString(const QByteArray&)> paraTexto)
{
    return deFuncoes({std::move(paraTexto), {}, {}, {}});
}
