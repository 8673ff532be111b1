/*
 * Runs a ThreadManager component against a local HTTP server and checks both the notifications it
 * sends and the files it leaves on disk. Tests queue jobs with AddEvent or AddDownload, wait by
 * polling, then inspect what the receivers recorded in order of arrival. A job's address is its
 * prefix with the file name of the local path appended, so "/files/" with "out/12345" asks for
 * "/files/12345". Receivers run on other threads, so what they record is guarded by a mutex.
 */
#include "client/update/ThreadManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Console.h"
#include "engine/platform/ConsoleCapture.h"
#include "tests/engine/platform/TempDir.h"
#include "tests/support/DevServer.h"

namespace client::testing {
namespace {

using namespace std::chrono_literals;

// Notifications as they arrive on the web client's threads.
class Recorder {
  public:
    // The callable keeps a pointer to this recorder, so the recorder must outlive the
    // notifications sent through it.
    ThreadManager::Receiver receiver() {
        return [this](const NotifyData& data) {
            std::lock_guard lock(mutex_);
            seen_.push_back(data);
        };
    }
    // Returns a copy taken under the lock, so callers can loop over it while further notifications
    // arrive.
    std::vector<NotifyData> seen() const {
        std::lock_guard lock(mutex_);
        return seen_;
    }
    // Polls a fresh snapshot every 2 ms until the limit. Notifications recorded before the call
    // count too, so waiting twice for the same evID on one recorder returns at once the second
    // time.
    bool WaitFor(int evID, std::chrono::milliseconds limit = 5s) const {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            for (const auto& d : seen())
                if (d.evID == evID) return true;
            std::this_thread::sleep_for(2ms);
        }
        return false;
    }
    std::vector<NotifyData> Of(int evID) const {
        std::vector<NotifyData> out;
        for (const auto& d : seen())
            if (d.evID == evID) out.push_back(d);
        return out;
    }

  private:
    mutable std::mutex mutex_;
    std::vector<NotifyData> seen_;
};

// Throws std::bad_variant_access if the value holds another type, which fails the test.
std::string Text(const NotifyValue& v) {
    return std::get<std::string>(v);
}

// Members are built in declaration order: the directory, the served file inside it, the server
// that reads it, then the object and its component. The constructor body runs after all of them,
// so the component already exists when the first frame is played.
class ThreadManagerTest : public ::testing::Test {
  protected:
    ThreadManagerTest() {
        engine::Console::SetEcho(false);
        player.Frame();  // the worker starts on the component's first frame
    }
    ~ThreadManagerTest() override {
        // Members are destroyed only after this body, so the component goes while the recorder,
        // console capture and server still exist. A test that destroys the object itself must
        // store a new one here.
        engine::Object::DestroyImmediate(object);
        engine::Console::Reset();
    }
    // Only builds the path: "out" does not exist until a test creates it.
    std::string Local(const std::string& name) const {
        return (dir.path() / "out" / name).string();
    }

    engine::testing::TempDir dir;
    // Served from the start: the files directory must exist when the server starts.
    const std::string served = dir.Write("root/12345", std::string(300000, 'k'));
    test_support::DevServer server{nlohmann::json::object(), dir.str() + "/root"};
    engine::Player player;
    engine::SceneObject* object = engine::SceneObject::Create("Workers");
    ThreadManager* manager = object->AddComponent<ThreadManager>();
    engine::ConsoleCapture console;
    Recorder recorder;
};

TEST_F(ThreadManagerTest, DownloadFetchesPrefixPlusFileNameWithProgressTimedFromItsStart) {
    std::filesystem::create_directories(dir.path() / "out");
    manager->AddEvent({NotifyConst::DOWNLOAD, {server.httpUrl("/files/"), Local("12345")}},
                      recorder.receiver());
    ASSERT_TRUE(recorder.WaitFor(NotifyConst::DOWNLOAD));
    EXPECT_EQ(std::filesystem::file_size(Local("12345")), 300000u);
    const auto done = recorder.Of(NotifyConst::DOWNLOAD);
    // The count is asserted before done[0] is read, and it also shows that one job reports one
    // end.
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(Text(done[0].evParam[0]), "12345");

    const auto progress = recorder.Of(NotifyConst::DOWNLOAD_PROGRESS);
    ASSERT_FALSE(progress.empty());
    // The byte count is a running total, so the last progress equals the size of the served file.
    EXPECT_EQ(std::get<std::int64_t>(progress.back().evParam[2]), 300000);
    for (const auto& p : progress) {
        EXPECT_EQ(Text(p.evParam[0]), "12345");
        const double speed = std::get<double>(p.evParam[1]);
        const auto bytes = std::get<std::int64_t>(p.evParam[2]);
        // A progress with no bytes yet may carry a speed of zero; the speed must be positive once
        // something has arrived.
        if (bytes > 0) {
            EXPECT_GT(speed, 0);
        }
        // bytes / speed is the time since this file's transfer started
        if (speed > 0) {
            EXPECT_LT(double(bytes) / speed, 2.0);
        }
    }

    // The next file's clock starts again from zero.
    std::this_thread::sleep_for(500ms);
    Recorder second;
    manager->AddEvent({NotifyConst::DOWNLOAD, {server.httpUrl("/files/"), Local("12345")}},
                      second.receiver());
    ASSERT_TRUE(second.WaitFor(NotifyConst::DOWNLOAD));
    for (const auto& p : second.Of(NotifyConst::DOWNLOAD_PROGRESS)) {
        const double speed = std::get<double>(p.evParam[1]);
        if (speed > 0) {
            // The pause before this download is longer than the bound. Had the clock run on from
            // the first file, 300000 bytes after 0.5 s would give a speed of 600000 and a quotient
            // of 0.5, over 0.45.
            EXPECT_LT(double(std::get<std::int64_t>(p.evParam[2])) / speed, 0.45);
        }
    }
}

TEST_F(ThreadManagerTest, QueuedDownloadsRunOneAtATimeInOrder) {
    std::filesystem::create_directories(dir.path() / "out");
    const std::vector<std::string> names = {"a", "b", "c"};
    for (const auto& name : names) {
        // The prefix ends in an open query parameter, so the appended name becomes its value:
        // "/slow?ms=100&f=a".
        manager->AddEvent({NotifyConst::DOWNLOAD, {server.httpUrl("/slow?ms=100&f="), Local(name)}},
                          recorder.receiver());
    }
    ASSERT_TRUE(recorder.WaitFor(NotifyConst::DOWNLOAD));
    // WaitFor returned at the first end, so the remaining ones are awaited by count. On a timeout
    // the loop just stops and the comparison below fails.
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (recorder.Of(NotifyConst::DOWNLOAD).size() < names.size() &&
           std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(2ms);
    // Each notification names its own transfer: a file's progress comes
    // after the end of the one before, and never after its own end.
    std::vector<std::string> order;
    // Repeated progress of one file collapses into a single name, and "end" breaks the run. Two
    // progresses and an end of a give "a", "end"; a late progress of a would add a second "a" and
    // fail the comparison.
    for (const auto& d : recorder.seen()) {
        const std::string name = Text(d.evParam[0]);
        if (order.empty() || order.back() != name) order.push_back(name);
        if (d.evID == NotifyConst::DOWNLOAD) order.push_back("end");
    }
    EXPECT_EQ(order, (std::vector<std::string>{"a", "end", "b", "end", "c", "end"}));
    for (const auto& name : names) EXPECT_TRUE(std::filesystem::exists(Local(name))) << name;
}

TEST_F(ThreadManagerTest, FailedDownloadLeavesNoFileAndStillReportsItsEnd) {
    std::filesystem::create_directories(dir.path() / "out");
    // The local name doubles as the status asked for: the request goes to "/status/404".
    manager->AddEvent({NotifyConst::DOWNLOAD, {server.httpUrl("/status/"), Local("404")}},
                      recorder.receiver());
    ASSERT_TRUE(recorder.WaitFor(NotifyConst::DOWNLOAD));
    EXPECT_EQ(Text(recorder.Of(NotifyConst::DOWNLOAD)[0].evParam[0]), "404");
    // An empty directory also rules out a partial file left under another name.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "out"));
}

TEST_F(ThreadManagerTest, JobThatCannotStartStillReportsItsEndToTheWaitingCaller) {
    // One job that fails early, with the kind of end it must report and the file name that end
    // must carry. The name is empty when the job has no local path to take it from.
    struct Row {
        const char* name;
        ThreadEvent job;
        int evID;
        const char* file;
    };
    const Row rows[] = {
        {"upload of a missing file",
         {NotifyConst::UPLOAD, {server.httpUrl("/echo/"), Local("missing")}},
         NotifyConst::UPLOAD,
         "missing"},
        {"download without its path",
         {NotifyConst::DOWNLOAD, {server.httpUrl("/files/")}},
         NotifyConst::DOWNLOAD,
         ""},
        {"download into a missing directory",
         {NotifyConst::DOWNLOAD, {server.httpUrl("/files/"), Local("no/such/12345")}},
         NotifyConst::DOWNLOAD,
         "12345"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh recorder for each row, since the end of an earlier DOWNLOAD row would satisfy
        // the wait of the next one.
        Recorder r;
        manager->AddEvent(row.job, r.receiver());
        ASSERT_TRUE(r.WaitFor(row.evID));
        EXPECT_EQ(Text(r.Of(row.evID)[0].evParam[0]), row.file);
    }
    EXPECT_TRUE(console.Contains("cannot read"));
}

TEST_F(ThreadManagerTest, SecondAddEventRedirectsNotificationsOfATransferAlreadyRunning) {
    std::filesystem::create_directories(dir.path() / "out");
    Recorder first, second;
    manager->AddEvent({NotifyConst::DOWNLOAD, {server.httpUrl("/slow?ms=400&f="), Local("late")}},
                      first.receiver());
    // Gives the transfer time to start; about 300 ms of the server's delay remain for the receiver
    // to be replaced.
    std::this_thread::sleep_for(100ms);
    manager->AddEvent({0, {}}, second.receiver());  // a kind that is dropped
    ASSERT_TRUE(second.WaitFor(NotifyConst::DOWNLOAD));
    EXPECT_EQ(Text(second.Of(NotifyConst::DOWNLOAD)[0].evParam[0]), "late");
    // Only the end is checked, as progress may have reached the first receiver before the switch.
    EXPECT_TRUE(first.Of(NotifyConst::DOWNLOAD).empty());
}

TEST_F(ThreadManagerTest, CancelledDownloadReportsItsEndAndLeavesNoFile) {
    std::filesystem::create_directories(dir.path() / "out");
    manager->AddEvent({NotifyConst::DOWNLOAD, {server.httpUrl("/slow?ms=2000&f="), Local("stuck")}},
                      recorder.receiver());
    // After this pause the server still has about 1900 ms to wait, so an end within 1500 ms can
    // only come from the cancel.
    std::this_thread::sleep_for(100ms);
    manager->CancelDownload();
    // Well before the server would answer.
    ASSERT_TRUE(recorder.WaitFor(NotifyConst::DOWNLOAD, 1500ms));
    EXPECT_EQ(Text(recorder.Of(NotifyConst::DOWNLOAD)[0].evParam[0]), "stuck");
    EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "out"));
    manager->CancelDownload();  // nothing in progress: nothing happens
}

TEST_F(ThreadManagerTest, UploadPostsTheFileAndReportsBytesSent) {
    const std::string path = dir.Write("out/json", R"({"up":1})");
    manager->AddEvent({NotifyConst::UPLOAD, {server.httpUrl("/echo/"), path}}, recorder.receiver());
    ASSERT_TRUE(recorder.WaitFor(NotifyConst::UPLOAD));
    EXPECT_EQ(Text(recorder.Of(NotifyConst::UPLOAD)[0].evParam[0]), "json");
    const auto progress = recorder.Of(NotifyConst::UPLOAD_PROGRESS);
    ASSERT_FALSE(progress.empty());
    // The file {"up":1} is 8 bytes long. Upload progress holds its byte count at index 1, where
    // download progress has it at index 2.
    EXPECT_EQ(std::get<std::int64_t>(progress.back().evParam[1]), 8);
}

// The update's own downloads: each job hears of its own transfer only, also
// while a caller's receiver is in force, and is withdrawn by identity even
// when another job writes the same path.
TEST_F(ThreadManagerTest, DownloadJobsHearOfTheirOwnTransferAndAreWithdrawnByIdentity) {
    std::filesystem::create_directories(dir.path() / "out");
    // Notices grouped by the address of their job. The receiver holds this through a shared_ptr,
    // so the map and its mutex live as long as any job's copy of the receiver.
    struct Heard {
        std::mutex mutex;
        std::map<const DownloadJob*, std::vector<DownloadJob::Notice>> of;
    };
    auto heard = std::make_shared<Heard>();
    const auto receiver = [heard](DownloadJob& job, const DownloadJob::Notice& notice) {
        std::lock_guard lock(heard->mutex);
        heard->of[&job].push_back(notice);
    };
    const auto job = [&](const std::string& prefix) {
        return std::make_shared<DownloadJob>(FileList::Record{"12345", "", 300000}, prefix,
                                             Local("12345"), receiver);
    };
    // Keeps the worker busy for 300 ms, so the two jobs behind it are still queued when one is
    // withdrawn.
    const auto slow = job(server.httpUrl("/slow?ms=300&f="));
    const auto kept = job(server.httpUrl("/files/"));
    const auto withdrawn = job(server.httpUrl("/files/"));  // the same path, queued behind
    manager->AddDownload(slow);
    manager->AddDownload(kept);
    manager->AddDownload(withdrawn);
    manager->AddEvent({0, {}}, recorder.receiver());  // a caller's receiver in force
    // True only for the call that takes the job out of the queue; the second call finds nothing to
    // remove.
    EXPECT_TRUE(manager->Withdraw(*withdrawn));
    EXPECT_FALSE(manager->Withdraw(*withdrawn));

    const auto end = std::chrono::steady_clock::now() + 5s;
    // Waiting for kept is enough: jobs run one at a time in order, so slow has ended before it.
    while (!kept->endReported() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(2ms);
    ASSERT_TRUE(slow->endReported());
    ASSERT_TRUE(kept->endReported());
    EXPECT_FALSE(withdrawn->endReported());
    EXPECT_FALSE(manager->Withdraw(*kept));  // started long ago
    EXPECT_EQ(std::filesystem::file_size(Local("12345")), 300000u);
    std::lock_guard lock(heard->mutex);
    // Looked up with contains, because operator[] would insert an entry for the withdrawn job.
    EXPECT_FALSE(heard->of.contains(withdrawn.get()));
    for (const auto* ran : {slow.get(), kept.get()}) {
        const auto& notices = heard->of[ran];
        ASSERT_FALSE(notices.empty());
        EXPECT_TRUE(notices.back().ended);
        EXPECT_EQ(std::count_if(notices.begin(), notices.end(),
                                [](const DownloadJob::Notice& n) { return n.ended; }),
                  1);
    }
    // The last notice is the end, so the one before it carries the final byte count.
    EXPECT_EQ(heard->of[kept.get()].end()[-2].bytes, 300000);
    EXPECT_TRUE(recorder.seen().empty());
}

TEST_F(ThreadManagerTest, DestructionDiscardsQueuedJobs) {
    // The fixture's component has already had its first frame, so it is replaced by one whose
    // worker has not started and whose job therefore stays queued.
    engine::Object::DestroyImmediate(object);
    object = engine::SceneObject::Create("Workers");
    manager = object->AddComponent<ThreadManager>();  // created, not started
    std::filesystem::create_directories(dir.path() / "out");
    manager->AddEvent({NotifyConst::DOWNLOAD, {server.httpUrl("/files/"), Local("12345")}},
                      recorder.receiver());
    engine::Object::DestroyImmediate(object);
    object = engine::SceneObject::Create("Workers");
    manager = object->AddComponent<ThreadManager>();
    // Starts the new component's worker, which would run the old job if the queue had outlived its
    // component.
    player.RunFrames(2);
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(recorder.seen().empty());
    EXPECT_FALSE(std::filesystem::exists(Local("12345")));
}

}  // namespace
}  // namespace client::testing
