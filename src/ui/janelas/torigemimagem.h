#pragma once

// Where the image an editor shows came from. Each connection attempt starts the
// model from a blank image, so only an image this connection read whole from the
// central, or one the user opened from a file, may be sent: sending anything else
// would overwrite the central's numbers and passwords with blanks. A central of
// several cabinets keeps one image per cabinet: each is judged on its own.
class TOrigemImagem
{
public:
    static constexpr int maxPartes = 8;
    static constexpr const char* msgImagemNaoCarregada =
        "A programação exibida não foi recebida da central nesta conexão nem aberta de um arquivo!\r"
        "Clique em \"Receber Tudo\" ou abra uma programação antes de enviar.";

    // A connection attempt replaced the model's state: every image is blank.
    static void novaConexao();
    // The cabinet whose image the editor now shows (0 for single-image models).
    static void defineParte(int parte);
    static int parte();
    // A whole read was asked for; the download window's close tells how it ended.
    static void leituraTotalIniciada();
    static void downloadFechado(bool falhou, bool cancelou);
    // A programming file was opened into the image.
    static void arquivoAberto();
    static bool carregada();
    // Whether the image may be sent; when not, tells the user why.
    static bool permiteEnvio();
};
