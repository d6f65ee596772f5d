#pragma once

// Where the image an editor shows came from. Each connection attempt starts the
// model from a blank image, so only an image this connection read whole from the
// central, or one the user opened from a file, may be sent: sending anything else
// would overwrite the central's numbers and passwords with blanks.
class TOrigemImagem
{
public:
    static constexpr const char* msgImagemNaoCarregada =
        "A programação exibida não foi recebida da central nesta conexão nem aberta de um arquivo!\r"
        "Clique em \"Receber Tudo\" ou abra uma programação antes de enviar.";

    // A connection attempt replaced the model's state: the image is blank.
    static void novaConexao();
    // A whole read was asked for; the download window's close tells how it ended.
    static void leituraTotalIniciada();
    static void downloadFechado(bool falhou, bool cancelou);
    // A programming file was opened into the image.
    static void arquivoAberto();
    static bool carregada();
    // Whether the image may be sent; when not, tells the user why.
    static bool permiteEnvio();
};
