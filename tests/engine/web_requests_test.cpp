// Web requests against a real server on 127.0.0.1: bodies, errors, pictures,
// the bounds a hostile server meets, and owners that go away mid-transfer.
#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/net/picture.h"
#include "engine/net/web_requests.h"
#include "engine/services/log.h"
#include "tests/common/http_test_server.h"
#include "tests/common/probe.h"

namespace rc::test {
namespace {

// Remembers what its routine got, so a test can look after the frames.
class Fetcher : public Component {
    RC_COMPONENT(Fetcher, Component)
    std::string url;
    // Both this and the address have to be set before start() runs, as the request is made from
    // there.
    WebKind kind = WebKind::Text;
    // Empty until the request has ended, whether well or badly. Tests wait on it, and it stays
    // empty if the routine is stopped first.
    std::optional<WebResult> got;
    void start() override { startRoutine(fetch()); }
    // The routine is suspended at co_await and the assignment happens only once it resumes, so a
    // routine stopped in between never touches got.
    Routine fetch() {
        got = co_await WebGet(url, kind);
    }
};

class WebRequestsTest : public WorldTest {
protected:
    // One second for connecting and for the whole transfer keeps the slow cases short. The limits
    // belong to this test's world, and fields not set here keep their defaults.
    WebRequestsTest() {
        WebLimits quick;
        quick.connectTimeout = 1;
        quick.totalTimeout = 1;
        world.web().setLimits(quick);
    }
    // Takes a path on the test server or a full address. The fields are filled in after the
    // component is added, which works because start() comes with a later frame.
    Fetcher& fetch(const std::string& path, WebKind kind = WebKind::Text) {
        Fetcher& f = world.createObject("Fetcher").addComponent<Fetcher>();
        f.url = path.rfind("http", 0) == 0 ? path : server.url(path);
        f.kind = kind;
        return f;
    }
    /// Runs frames until `f` has its result; the frames it took.
    int settle(Fetcher& f) { return framesUntil(world, [&] { return f.got.has_value(); }); }

    HttpTestServer server;
    // Atomic because the server's handlers read it on their own threads while the test thread sets
    // it. It is raised before the members are destroyed, so a handler still sending leaves its
    // loop at the next turn.
    std::atomic<bool> stopping{false};
    ~WebRequestsTest() override { stopping = true; }
};

TEST_F(WebRequestsTest, TextBodiesAndHttpErrorsArriveOnTheMainThreadInAFrame) {
    server.serve("/doc", R"({"title": "t"})", "application/json");
    server.start();
    Fetcher& ok = fetch("/doc");
    Fetcher& missing = fetch("/nothing");
    // Zero frames would mean the result was there before any frame ran.
    EXPECT_GT(settle(ok), 0) << "the result comes in a later frame, never inside the call";
    settle(missing);
    EXPECT_TRUE(ok.got->ok);
    EXPECT_EQ(ok.got->status, 200);
    EXPECT_EQ(ok.got->body, R"({"title": "t"})");
    EXPECT_FALSE(missing.got->ok);
    EXPECT_EQ(missing.got->error, "HTTP/1.1 404");
    // Finished requests must be let go of, the failed one included.
    EXPECT_EQ(world.web().inFlight(), 0u);
}

TEST_F(WebRequestsTest, NothingListeningFailsWithAConnectionError) {
    std::string url;
    {
        // Started only to obtain a real port, then destroyed at the end of the block, so the
        // address is well formed but nobody answers there.
        HttpTestServer gone;
        gone.start();
        url = gone.url("/x");
    }  // the port is closed again
    Fetcher& f = fetch(url);
    settle(f);
    ASSERT_TRUE(f.got);
    EXPECT_FALSE(f.got->ok);
    // The first letter is left out so that both "Connect" and "connect" match.
    EXPECT_NE(f.got->error.find("onnect"), std::string::npos) << f.got->error;
}

TEST_F(WebRequestsTest, RoutesSendAPrefixToTheLocalServerAndRefuseEverythingElse) {
    server.serve("/games/getjson", "feed");
    server.start();
    world.web().addRoute("http://feed.example/", server.url("/"));
    Fetcher& routed = fetch("http://feed.example/games/getjson");
    Fetcher& other = fetch("http://elsewhere.example/games/getjson");
    settle(routed);
    settle(other);
    EXPECT_EQ(routed.got->body, "feed");
    EXPECT_FALSE(other.got->ok);
    EXPECT_EQ(other.got->error, "Cannot connect to destination host");
}

TEST_F(WebRequestsTest, PicturesAreToldByTheirBytesAndBadOnesBecomeThePlaceholder) {
    server.serve("/icon.jpg", makePng(8, 4));  // a PNG whatever its name says
    server.serve("/photo.png", makeJpeg(16, 8));
    server.serve("/text.png", "<html>not a picture</html>");
    server.start();
    Fetcher& png = fetch("/icon.jpg", WebKind::Picture);
    Fetcher& jpeg = fetch("/photo.png", WebKind::Picture);
    Fetcher& text = fetch("/text.png", WebKind::Picture);
    // Nothing is served under this path, so the 404 must end in a placeholder just as the
    // undecodable text does.
    Fetcher& missing = fetch("/gone.png", WebKind::Picture);
    for (Fetcher* f : {&png, &jpeg, &text, &missing}) settle(*f);

    ASSERT_TRUE(png.got->picture);
    EXPECT_EQ(png.got->picture->width, 8);
    EXPECT_EQ(png.got->picture->height, 4);
    // Four bytes per pixel: 8 x 4 x 4 = 128. Index 3 below is therefore the first pixel's alpha.
    ASSERT_EQ(png.got->picture->pixels.size(), 8u * 4u * 4u);
    EXPECT_EQ(png.got->picture->pixels[0], 200);
    EXPECT_EQ(png.got->picture->pixels[3], 255) << "RGBA, opaque";
    EXPECT_EQ(jpeg.got->picture->width, 16);
    for (Fetcher* f : {&text, &missing}) {
        ASSERT_TRUE(f->got->picture) << "a refused picture still yields one, so lists stay aligned";
        EXPECT_TRUE(isPlaceholder(f->got->picture));
    }
    EXPECT_TRUE(world.log().contains("not a PNG or JPEG picture"));
}

// What a hostile server does, and what the request gives: each is bounded,
// logged or reported, and the frames keep coming while it runs.
TEST_F(WebRequestsTest, AHostileServerIsBoundedAndNeverStallsTheFrames) {
    auto& s = server.server();
    // Left alone this would send for 500 x 20 ms = 10 s. Bytes keep arriving all the time, so only
    // the limit on the total time can end it, after about one second.
    s.Get("/drip", [this](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
            // One byte every 20 ms (the server's pace, not the test's) until the client hangs up.
            for (int i = 0; i < 500 && !stopping; ++i) {
                // The write fails once the client has hung up, and returning false ends the
                // handler instead of letting it run out its loop.
                if (!sink.write("x", 1)) return false;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            sink.done();
            return true;
        });
    });
    s.Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
            // 10,000 blocks of 64 KiB come to about 625 MiB. The limit of 2097152 bytes equals 32
            // blocks, so the transfer has to be broken off very early.
            const std::string block(64 * 1024, 'y');
            for (int i = 0; i < 10'000 && !stopping; ++i)
                if (!sink.write(block.data(), block.size())) return false;
            sink.done();
            return true;
        });
    });
    // A redirect must not lead from the web to local files, so the request is expected to fail on
    // the protocol.
    s.Get("/to-file", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
    s.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    std::string huge = makePng(1, 1);
    // A PNG starts with 8 signature bytes, then 4 for the chunk length and 4 for its type, so
    // width begins at 16 and height at 20. Both are big-endian: 00 00 75 30 is 30000. The pixel
    // data stays that of a 1 x 1 picture.
    for (int at : {16, 20}) {  // IHDR width and height: 30000 each
        huge[at] = 0; huge[at + 1] = 0; huge[at + 2] = char(0x75); huge[at + 3] = char(0x30);
    }
    server.serve("/huge.png", huge);
    const std::string jpeg = makeJpeg(64, 64);
    // Half the bytes keep a valid beginning, so it is recognised as a JPEG and fails only for
    // being incomplete.
    server.serve("/cut.jpg", jpeg.substr(0, jpeg.size() / 2));
    server.start();

    struct Case {
        const char* path;
        WebKind kind;
        const char* gives;  // in the error, or in the log for pictures
    };
    const Case cases[] = {
        {"/drip", WebKind::Text, "Timeout was reached"},
        {"/endless", WebKind::Text, "body larger than 2097152 bytes"},
        {"/to-file", WebKind::Text, "Protocol \"file\" not supported"},
        {"/loop", WebKind::Text, "Number of redirects hit maximum amount"},
        {"/huge.png", WebKind::Picture, "picture of 30000 x 30000 is larger than 4096 x 4096"},
        {"/cut.jpg", WebKind::Picture, "JPEG picture is cut off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Cleared so that a message found below comes from this case and not from an earlier one.
        world.log().clear();
        Fetcher& f = fetch(c.path, c.kind);
        const auto began = std::chrono::steady_clock::now();
        // The count is later held against the elapsed time: a case lasting 1 s should span about
        // 60 frames, and at least 30 are demanded, which leaves room for a busy machine.
        const int frames = settle(f);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        ASSERT_TRUE(f.got) << "bounded: it ended within " << frames << " frames, " << seconds << " s";
        if (c.kind == WebKind::Text) {
            EXPECT_FALSE(f.got->ok);
            EXPECT_NE(f.got->error.find(c.gives), std::string::npos) << f.got->error;
        } else {
            EXPECT_TRUE(isPlaceholder(f.got->picture));
            EXPECT_TRUE(world.log().contains(c.gives));
        }
        // Each frame waited at most 1/60 s for the network, so a slow case spans
        // about as many frames as 1/60 s fit into the time it took.
        EXPECT_GE(frames, static_cast<int>(seconds * 60 * 0.5)) << seconds << " s";
        // Takes the finished fetcher out of the world before the next case adds its own.
        world.destroy(f.gameObject());
        frame();
    }
}

TEST_F(WebRequestsTest, ARequestWhoseOwnerGoesAwayIsCancelledAndNeverDelivered) {
    server.server().Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
            // Runs for about 100 x 10 ms = 1 s, so both transfers are still under way when their
            // owners go after two frames.
            for (int i = 0; i < 100 && !stopping; ++i) {
                if (!sink.write("z", 1)) return false;
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            sink.done();
            return true;
        });
    });
    server.start();
    Fetcher& destroyed = fetch("/slow");
    Fetcher& deactivated = fetch("/slow");
    frame(2);
    // Checked first, or the zero further down could also come from requests that never started.
    ASSERT_EQ(world.web().inFlight(), 2u);
    world.destroy(destroyed.gameObject());
    deactivated.gameObject().setActive(false);
    frame(2);
    EXPECT_EQ(world.web().inFlight(), 0u) << "both transfers dropped at the next poll";
    // Only the deactivated fetcher can be asked, since it still exists; the reference to the
    // destroyed one must not be used any more.
    EXPECT_FALSE(deactivated.got) << "a stopped routine hears nothing";
}

TEST(WebLimitsTest, SettingsAreReadWithTheirKeyNamedOnEveryProblem) {
    WebLimits l;
    // Zero is a valid number of redirects, while a connect timeout of zero is refused below. An
    // empty string means success.
    EXPECT_EQ(WebLimits::read(nlohmann::json{{"totalTimeout", 2.5}, {"maxRedirects", 0}}, l), "");
    EXPECT_EQ(l.totalTimeout, 2.5);
    EXPECT_EQ(l.maxRedirects, 0);
    EXPECT_EQ(l.connectTimeout, 5) << "keys left out keep their defaults";
    const std::pair<nlohmann::json, const char*> bad[] = {
        {{{"connectTimeout", 0}}, "connectTimeout: expected seconds"},
        {{{"maxDocumentBytes", -1}}, "maxDocumentBytes: expected a byte count"},
        {{{"maxRedirects", 99}}, "maxRedirects: expected 0 to 20"},
        {{{"retries", 3}}, "retries: unknown limit"},
    };
    // Each document has one fault, and the message must begin with or contain the key at fault, so
    // that a settings file can be corrected.
    for (const auto& [doc, says] : bad) {
        WebLimits kept;
        EXPECT_NE(WebLimits::read(doc, kept).find(says), std::string::npos) << doc.dump();
        // 3 is the default. It matters most for the document asking for 99, where the refused
        // number must not have been stored.
        EXPECT_EQ(kept.maxRedirects, 3) << "a bad file changes nothing";
    }
}

}  // namespace
}  // namespace rc::test
