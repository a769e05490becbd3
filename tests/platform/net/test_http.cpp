// One HTTP request against the test HTTPS server on 127.0.0.1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/net/http.h"
#include "platform/tempfolder.h"
#include "servidores_nube.h"

namespace platform::net {
namespace {

using platform::test_support::TempFolder;
using ::velmarin::test::Certificado;
using ::velmarin::test::OpcionesServidores;
using ::velmarin::test::ServidoresNube;

class Http : public ::testing::Test {
 protected:
  Server Web() const {
    Server s;
    s.host = "127.0.0.1";
    s.port = servidores_.https;
    s.caFile = cert_.cert.string();
    return s;
  }
  // Static because it runs while the members are still being initialised. The blanks around the
  // text show that the body isn't trimmed.
  static OpcionesServidores ConRespuesta() {
    OpcionesServidores o;
    o.respuesta = "  12 sesiones  ";
    return o;
  }

  // Declared in the order of use: the certificate goes into dir_, and the servers need both.
  TempFolder dir_;
  Certificado cert_{dir_ / "cert"};
  ServidoresNube servidores_{dir_ / "raiz", cert_, dir_ / "registros", ConRespuesta()};
};

TEST_F(Http, PostLlevaSuRutaYCabeceraYLeeLaRespuesta) {
  HttpReply respuesta;
  ASSERT_TRUE(httpRequest(Web(), "POST", "/tqo14/qvexporta.php?idcentroqv=A%2FB&curso=2014",
                          {"Content-Type: application/x-www-form-urlencoded"}, 4096, respuesta));
  EXPECT_EQ(respuesta.status, 200);
  EXPECT_EQ(respuesta.body, "  12 sesiones  ");
  EXPECT_FALSE(respuesta.cut);
  // The limit of 5 keeps the first five bytes and sets cut, yet the call succeeds. The reused
  // reply is overwritten, not added to.
  ASSERT_TRUE(httpRequest(Web(), "POST", "/x", {}, 5, respuesta));
  EXPECT_EQ(respuesta.body, "  12 ");
  EXPECT_TRUE(respuesta.cut);
  ASSERT_TRUE(httpRequest(Web(), "HEAD", "/", {}, 10, respuesta));
  // %2F arrives still encoded: the path is sent as given.
  EXPECT_EQ(servidores_.PeticionesHttp(),
            (std::vector<std::string>{"POST /tqo14/qvexporta.php?idcentroqv=A%2FB&curso=2014", "POST /x", "HEAD /"}));
}

TEST_F(Http, CertificadoAjenoOSinServidorFallan) {
  TempFolder otra;
  const Certificado ajeno(otra.path(), "ajeno");
  HttpReply respuesta;
  Server s = Web();
  s.caFile = ajeno.cert.string();
  // The failed handshake leaves no request behind, as the last check confirms.
  EXPECT_EQ(httpRequest(s, "HEAD", "/", {}, 10, respuesta).failure, Failure::Tls);
  servidores_.Para();
  EXPECT_EQ(httpRequest(Web(), "HEAD", "/", {}, 10, respuesta).failure, Failure::Connection);
  EXPECT_TRUE(servidores_.PeticionesHttp().empty());
}

TEST(CodificaUrl, TodoSalvoLoNoReservado) {
  EXPECT_EQ(percentEncode("Az09-._~"), "Az09-._~");
  // A blank becomes %20, not a plus sign.
  EXPECT_EQ(percentEncode("2014/15 &x=1"), "2014%2F15%20%26x%3D1");
  // Works byte by byte, so an incomplete UTF-8 sequence is encoded too.
  EXPECT_EQ(percentEncode("\xE1\x80"), "%E1%80");
}

}  // namespace
}  // namespace platform::net
