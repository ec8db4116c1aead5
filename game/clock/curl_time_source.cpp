/*
 * Asks a web address for the time by reading the Date header of its answer. ask() starts a worker
 * thread that runs fetch(), whose curl callbacks fill a Transfer on that thread's stack; the
 * result reaches the caller through a promise. Workers share only the cancel flag, which the
 * destructor sets before joining them. The worker list has no lock, so ask() calls must not
 * overlap.
 */
#include "game/clock/curl_time_source.hpp"

#include <curl/curl.h>

#include <cctype>
#include <string_view>

namespace game {
namespace {

// Both the header and progress callbacks get a pointer to this. The flag is borrowed, and must be
// set before the transfer starts because on_progress reads it without a null check.
struct Transfer {
    std::optional<std::string> date;
    const std::atomic<bool>* cancelled = nullptr;
};

// Only text is lowered, so start must already be lower case: "Date:" matches "date:", but nothing
// matches "Date:".
bool starts_with_no_case(std::string_view text, std::string_view start) {
    if (text.size() < start.size()) return false;
    for (std::size_t i = 0; i < start.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != start[i]) return false;
    return true;
}

std::size_t on_header(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::string_view line(data, size * count);
    // A status line starts each answer (redirects and "100 Continue" included): keep the last one's.
    if (starts_with_no_case(line, "http/")) transfer.date.reset();
    if (starts_with_no_case(line, "date:")) {
        // Five is the length of "date:". From "Date: Sun, 06 Nov 1994 08:49:37 GMT\r\n" the trims
        // leave "Sun, 06 Nov 1994 08:49:37 GMT".
        std::string_view value = line.substr(5);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
        while (!value.empty() && (value.back() == '\r' || value.back() == '\n' || value.back() == ' ')) value.remove_suffix(1);
        transfer.date = std::string(value);
    }
    // Curl takes any other count as a failure and stops the transfer.
    return size * count;
}

// The body is not wanted: once it starts, the headers are all in.
std::size_t on_body(char*, std::size_t, std::size_t, void*) { return 0; }

int on_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A non-zero return makes curl abort, so fetch() comes back with a problem instead of waiting
    // out its timeout.
    return static_cast<Transfer*>(user)->cancelled->load() ? 1 : 0;
}

TimeAnswer fetch(const std::string& address, std::chrono::milliseconds timeout, const std::atomic<bool>& cancelled) {
    CURL* curl = curl_easy_init();
    if (!curl) return {std::nullopt, "curl could not start a request"};
    Transfer transfer;
    transfer.cancelled = &cancelled;
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    // Keeps curl from using signals for timeouts, which is not safe with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeout.count()));
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, on_header);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, on_body);
    // Progress calls are off by default; without this line on_progress would never run and
    // cancelling would have no effect.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, on_progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    const CURLcode result = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    // Cutting the body short is how a good answer ends.
    if (result == CURLE_OK || result == CURLE_WRITE_ERROR) {
        if (!transfer.date) return {std::nullopt, "the answer from " + address + " has no Date header"};
        return {transfer.date, {}};
    }
    // Timeouts and cancelled requests end here too. Curl may leave the buffer empty, and then the
    // general text for the code is used.
    return {std::nullopt, std::string(error[0] ? error : curl_easy_strerror(result))};
}

}  // namespace

CurlTimeSource::CurlTimeSource(std::string address, std::chrono::milliseconds timeout)
    : address_(std::move(address)), timeout_(timeout) {
    // Once per process, here on the main thread (curl's start-up is not safe to race).
    static const bool started = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)started;
}

CurlTimeSource::~CurlTimeSource() {
    // The flag goes up before the first join, so all the workers wind down together rather than
    // one after another.
    cancelled_->store(true);
    for (Worker& worker : workers_) worker.thread.join();
}

std::future<TimeAnswer> CurlTimeSource::ask() {
    // Threads whose question is answered are ended here, so they never pile up.
    std::erase_if(workers_, [](Worker& worker) {
        // Joining an unfinished worker would block the caller until its request ended. A finished
        // one must still be joined, since destroying a joinable std::thread terminates the
        // program.
        if (!worker.finished->load()) return false;
        worker.thread.join();
        return true;
    });
    std::promise<TimeAnswer> promise;
    std::future<TimeAnswer> answer = promise.get_future();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([promise = std::move(promise), address = address_, timeout = timeout_, cancelled = cancelled_,
                        finished]() mutable {
        promise.set_value(fetch(address, timeout, *cancelled));
        // Set last, after the answer is delivered, so a join that follows has almost nothing left
        // to wait for.
        finished->store(true);
    });
    workers_.push_back({std::move(thread), std::move(finished)});
    return answer;
}

}  // namespace game
