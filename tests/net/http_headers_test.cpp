// URL splitting, header lists, header fields and dates: the parts of the HTTP client that
// need no connection.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "net/base64.h"
#include "net/connection_intercept.h"
#include "net/errors.h"
#include "net/header_info.h"
#include "net/header_list.h"
#include "net/http_client.h"
#include "net/internet_date.h"
#include "net/url.h"

namespace net {
namespace {

// Sets the process's time zone for the lifetime of the object.
class ScopedTimeZone {
  public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) saved_ = old, hadValue_ = true;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (hadValue_) {
            setenv("TZ", saved_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

  private:
    std::string saved_;
    bool hadValue_ = false;
};

// Days since 30/12/1899 of a civil date and time.
double Days(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return 25569.0 + static_cast<double>(timegm(&t)) / 86400.0;
}

HeaderList Lines(std::initializer_list<const char*> lines) {
    HeaderList list;
    for (const char* line : lines)
        list.Add(line);
    return list;
}

TEST(SplitUrl, GivesProtocolHostPortPathDocumentAndBookmark) {
    struct Case {
        const char* url;
        UrlParts parts;
    };
    const Case cases[] = {
        {"http://www.exemple.fr/arbitrage/index.html",
         {"http", "www.exemple.fr", "", "/arbitrage/", "index.html", ""}},
        {"http://www.exemple.fr", {"http", "www.exemple.fr", "", "/", "", ""}},
        {"http://www.exemple.fr/", {"http", "www.exemple.fr", "", "/", "", ""}},
        {"http://h:8080/a/b.html?x=1#top", {"http", "h", "8080", "/a/", "b.html?x=1", "top"}},
        {"HTTPS://h:443", {"HTTPS", "h", "443", "/", "", ""}},
        {"http:\\\\h\\a\\b.txt", {"http", "h", "", "/a/", "b.txt", ""}},
        {"/relative/page.html", {"", "", "", "/relative/", "page.html", ""}},
        {"page.html#end", {"", "", "", "/", "page.html", "end"}},
        {"http://h:port/", {"http", "h", "port", "/", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const UrlParts parts = SplitUrl(c.url);
        EXPECT_EQ(parts.protocol, c.parts.protocol);
        EXPECT_EQ(parts.host, c.parts.host);
        EXPECT_EQ(parts.port, c.parts.port);
        EXPECT_EQ(parts.path, c.parts.path);
        EXPECT_EQ(parts.document, c.parts.document);
        EXPECT_EQ(parts.bookmark, c.parts.bookmark);
    }
}

TEST(HeaderList, NamesAndValuesWithContinuationLines) {
    const HeaderList list =
        Lines({"Content-Type: text/html;", " charset=utf-8", "X-Empty:", "\tfolded",
               "Server:  nginx  ", "No colon here", "X-Two: a", "  b ", "\tc", "X-Two: second"});
    EXPECT_EQ(list.NameAt(0), "CONTENT-TYPE");
    EXPECT_EQ(list.NameAt(5), "");
    EXPECT_EQ(list.FindName("content-type"), 0);
    EXPECT_EQ(list.FindName("x-two"), 6);
    EXPECT_EQ(list.FindName("Missing"), -1);
    EXPECT_EQ(list.ValueAt(0), "text/html; charset=utf-8");
    EXPECT_EQ(list.ValueOf("X-Empty"), "folded");
    EXPECT_EQ(list.ValueOf("server"), "nginx  ");  // trailing blanks stay
    EXPECT_EQ(list.ValueOf("X-Two"), "a b c");     // no doubled space after "b "
    EXPECT_EQ(list.ValueOf("Missing"), "");
}

TEST(HeaderList, PutValueReplacesAppendsFoldsAndDeletes) {
    HeaderList list = Lines({"A: 1", "B: old", " continued", "C: 3"});
    list.PutValue("b", "new");
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"A: 1", "b: new", "C: 3"}));
    list.PutValue("D", "4");
    EXPECT_EQ(list.Count(), 4u);
    EXPECT_EQ(list[3], "D: 4");
    list.PutValue("A", "");
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"b: new", "C: 3", "D: 4"}));
    list.PutValue("Missing", "");
    EXPECT_EQ(list.Count(), 3u);

    std::string longValue;
    for (int i = 0; i < 30; ++i)
        longValue += "word" + std::to_string(i) + " ";
    longValue.pop_back();
    HeaderList folded;
    folded.PutValue("X-Long", longValue);
    ASSERT_GT(folded.Count(), 1u);
    for (std::size_t i = 0; i < folded.Count(); ++i) {
        SCOPED_TRACE(folded[i]);
        EXPECT_LE(folded[i].size(), HeaderList::kFoldWidth);
        if (i > 0) {
            EXPECT_EQ(folded[i].front(), ' ');
        }
    }
    EXPECT_EQ(folded.ValueOf("X-Long"), longValue);
    // A value without blanks cannot be folded and stays whole.
    HeaderList unbroken;
    unbroken.PutValue("X", std::string(200, 'z'));
    EXPECT_EQ(unbroken.Count(), 1u);
    // Deleting a folded value removes its continuation lines too.
    folded.Add("After: yes");
    folded.PutValue("X-Long", "");
    EXPECT_EQ(folded.Lines(), (std::vector<std::string>{"After: yes"}));
}

TEST(Base64, EncodesTheStandardVectors) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"Aladdin:open sesame", "QWxhZGRpbjpvcGVuIHNlc2FtZQ=="},
    };
    for (const auto& [plain, encoded] : cases) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(EncodeBase64(plain), encoded);
    }
    EXPECT_EQ(EncodeBase64(std::string("\xFF\xFE\x00", 3)), "//4A");
}

TEST(HeaderInfo, RequestLinesOfTheSetFieldsInOrder) {
    HeaderInfo request;
    HeaderList raw;
    raw.Add("stale line");
    request.WriteRequestLines(raw);
    EXPECT_EQ(raw.Lines(),
              (std::vector<std::string>{"Accept: text/html, */*",
                                        "User-Agent: Mozilla/3.0 (compatible; Tombage)"}));

    request.acceptLanguage = "fr";
    request.from = "arbitre@exemple.fr";
    request.connection = "close";
    request.contentType = "text/plain";
    request.contentLength = 12;
    request.contentRangeStart = 100;
    request.username = "Aladdin";
    request.password = "open sesame";
    request.proxyUsername = "proxy";  // no proxy server: no proxy line
    request.extraHeaders.Add("X-Extra: 1");
    request.WriteRequestLines(raw);
    EXPECT_EQ(raw.Lines(),
              (std::vector<std::string>{
                  "Accept: text/html, */*", "Accept-Language: fr", "From: arbitre@exemple.fr",
                  "User-Agent: Mozilla/3.0 (compatible; Tombage)", "Connection: close",
                  "Content-Type: text/plain", "Content-Length: 12", "Range: bytes=100-",
                  "Authorization: Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==", "X-Extra: 1"}));

    request.contentRangeEnd = 199;
    request.proxyServer = "proxy.exemple.fr";
    request.proxyPassword = "pw";
    request.WriteRequestLines(raw);
    EXPECT_NE(std::find(raw.Lines().begin(), raw.Lines().end(), "Range: bytes=100-199"),
              raw.Lines().end());
    EXPECT_EQ(raw.Lines().at(raw.Count() - 2),
              "Proxy-Authorization: Basic " + EncodeBase64("proxy:pw"));
}

TEST(HeaderInfo, ReplyFieldsAreTakenAndTheRestKept) {
    ScopedTimeZone utc("UTC0");
    HeaderList raw = Lines({"Server: nginx/1.22.1", "Date: Sun, 06 Nov 1994 08:49:37 GMT",
                            "Content-Type: text/html;", " charset=utf-8", "Content-Length: 42",
                            "Transfer-Encoding: identity", "Location: /ailleurs",
                            "Content-Range: bytes 10-51/1000", "X-Custom: a", "Connection: close"});
    HeaderInfo reply;
    reply.extraHeaders.Add("from an earlier reply");
    reply.TakeReplyFields(raw);
    EXPECT_EQ(reply.server, "nginx/1.22.1");
    EXPECT_EQ(reply.contentType, "text/html; charset=utf-8");
    EXPECT_EQ(reply.contentLength, 42);
    EXPECT_TRUE(reply.hasContentLength);
    EXPECT_EQ(reply.location, "/ailleurs");
    EXPECT_EQ(reply.connection, "close");
    EXPECT_EQ(reply.contentRangeStart, 10);
    EXPECT_EQ(reply.contentRangeEnd, 51);
    EXPECT_DOUBLE_EQ(reply.date, Days(1994, 11, 6, 8, 49, 37));
    EXPECT_EQ(reply.lastModified, 0);
    EXPECT_EQ(reply.extraHeaders.Lines(),
              (std::vector<std::string>{"Transfer-Encoding: identity", "X-Custom: a"}));
}

TEST(HeaderInfo, ContentLengthRules) {
    struct Case {
        const char* value;
        std::int64_t length;
        bool given;
    };
    const Case cases[] = {
        {"0", 0, true},
        {" 17 ", 17, true},
        {"+5", 5, true},
        {"abc", 0, false},
        {"", 0, false},
        {"12abc", 0, false},
        {"99999999999999999999", 0, false},
        {"4294967296", 4294967296LL, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        HeaderList raw;
        raw.Add(std::string("Content-Length: ") + c.value);
        HeaderInfo reply;
        reply.TakeReplyFields(raw);
        EXPECT_EQ(reply.contentLength, c.length);
        EXPECT_EQ(reply.hasContentLength, c.given);
    }
    HeaderInfo absent;
    HeaderList none;
    absent.TakeReplyFields(none);
    EXPECT_FALSE(absent.hasContentLength);

    HeaderList negative = Lines({"Content-Length: -1"});
    try {
        HeaderInfo().TakeReplyFields(negative);
        FAIL() << "a negative length must be refused";
    } catch (const BadReplyError& error) {
        EXPECT_STREQ(error.what(),
                     "R\xE9ponse incorrecte du serveur : longueur de contenu n\xE9gative (-1).");
    }
    HeaderList badRange = Lines({"Content-Range: bytes */1000"});
    try {
        HeaderInfo().TakeReplyFields(badRange);
        FAIL() << "a range part that is not an integer must be refused";
    } catch (const ConvertError& error) {
        EXPECT_STREQ(error.what(), "'*/1000' n'est pas une valeur enti\xE8re correcte");
    }
}

TEST(InternetDate, FormsZonesAndTwoDigitYears) {
    ScopedTimeZone utc("UTC0");
    struct Case {
        const char* text;
        double days;
    };
    const Case cases[] = {
        {"Sun, 06 Nov 1994 08:49:37 GMT", Days(1994, 11, 6, 8, 49, 37)},
        {"Sunday, 06-Nov-94 08:49:37 GMT", Days(1994, 11, 6, 8, 49, 37)},
        {"6 NOV 1994", Days(1994, 11, 6)},
        {"06 nov 04 10:00:00", Days(2004, 11, 6, 10)},
        {"Tue, 15 Mar 2022 10:30:00 +0100", Days(2022, 3, 15, 9, 30)},
        {"Tue, 15 Mar 2022 10:30:00 -0230", Days(2022, 3, 15, 13, 0)},
        {"29 Feb 2024 23:59:59 GMT", Days(2024, 2, 29, 23, 59, 59)},
        {"31 Dec 1979 00:00:00", Days(1979, 12, 31)},
        {"1 Jan 79", Days(2079, 1, 1)},
        // Unreadable dates give 0.
        {"", 0},
        {"yesterday", 0},
        {"30 Feb 2022", 0},
        {"06 Nov 1994 25:00:00", 0},
        {"06 Xyz 1994", 0},
        {"123 Nov 1994", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(InternetDateToLocal(c.text), c.days);
    }
}

TEST(InternetDate, MovedToTheLocalZone) {
    ScopedTimeZone paris("CET-1CEST,M3.5.0,M10.5.0/3");
    EXPECT_DOUBLE_EQ(InternetDateToLocal("Tue, 15 Mar 2022 10:30:00 GMT"),
                     Days(2022, 3, 15, 11, 30));
    EXPECT_DOUBLE_EQ(InternetDateToLocal("Fri, 15 Jul 2022 10:30:00 GMT"),
                     Days(2022, 7, 15, 12, 30));
}

TEST(HttpClient, ChooseEndpointFollowsTheUrl) {
    HttpClient client;
    EXPECT_EQ(client.Port(), 80);
    EXPECT_FALSE(client.ChooseEndpoint("http", "www.exemple.fr", ""));
    EXPECT_EQ(client.Host(), "www.exemple.fr");
    EXPECT_EQ(client.Port(), 80);
    EXPECT_EQ(client.HeaderHost(), "www.exemple.fr");
    EXPECT_EQ(client.HeaderProtocol(), "http");
    client.ChooseEndpoint("http", "h", "8080");
    EXPECT_EQ(client.Port(), 8080);
    client.ChooseEndpoint("http", "h", "not a port");
    EXPECT_EQ(client.Port(), 80);
    // A relative URL keeps the host.
    client.ChooseEndpoint("", "", "");
    EXPECT_EQ(client.Host(), "h");
    EXPECT_EQ(client.HeaderHost(), "h");
    EXPECT_EQ(client.HeaderProtocol(), "http");

    client.Request().proxyServer = "proxy";
    client.Request().proxyPort = 3128;
    EXPECT_TRUE(client.ChooseEndpoint("http", "cible", ""));
    EXPECT_EQ(client.Host(), "proxy");
    EXPECT_EQ(client.Port(), 3128);
    EXPECT_EQ(client.HeaderHost(), "cible");
}

TEST(HttpClient, HttpsNeedsAnSslIntercept) {
    HttpClient client;
    try {
        client.ChooseEndpoint("https", "h", "");
        FAIL() << "https without an intercept must be refused";
    } catch (const InterceptPropInvalid& error) {
        EXPECT_STREQ(error.what(), "La valeur d'interception est incorrecte");
    }
    ConnectionIntercept plain;
    client.SetIntercept(&plain);
    EXPECT_THROW(client.ChooseEndpoint("HTTPS", "h", ""), InterceptPropInvalid);
    SslConnectionIntercept ssl;
    client.SetIntercept(&ssl);
    client.ChooseEndpoint("HTTPS", "h", "");
    EXPECT_EQ(client.Port(), 443);
    EXPECT_TRUE(client.InterceptEnabled());
    client.ChooseEndpoint("http", "h", "");
    EXPECT_FALSE(client.InterceptEnabled());
    client.SetIntercept(nullptr);
}

}  // namespace
}  // namespace net
