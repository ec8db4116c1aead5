/*
 * Runs web requests on libcurl, one blocking transfer per worker thread, and hands the outcome
 * back through a future. fetch starts a thread that calls perform; curl calls on_body and
 * on_progress on that same thread, and they share a Transfer on perform's stack. Refusals, curl
 * errors and overlong bodies come back as text in the answer's problem field. The workers share
 * one cancelled flag, set by the destructor; mutex_ guards the worker list, and the workers do not
 * take it.
 */
#include "engine/platform/curl_web_client.hpp"

#include <curl/curl.h>

namespace engine {
namespace {

struct Transfer {
    WebAnswer answer;
    std::size_t max_bytes = 0;
    bool too_long = false;
    const std::atomic<bool>* cancelled = nullptr;
};

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // The limit is tested before the append, so the body stays within max_bytes: with a limit of
    // 1000 and 900 held, 100 more bytes fit but 101 end the transfer.
    if (transfer.answer.body.size() + bytes > transfer.max_bytes) {
        transfer.too_long = true;
        return 0;  // ends the transfer
    }
    transfer.answer.body.append(data, bytes);
    return bytes;
}

int on_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A non-zero return makes curl abort the transfer, which is how the destructor's flag reaches
    // a request in flight.
    return static_cast<Transfer*>(user)->cancelled->load() ? 1 : 0;
}

WebAnswer perform(const WebRequest& request, const std::atomic<bool>& cancelled) {
    WebAnswer refused;
    if (!is_web_address(request.address)) {
        refused.problem = "not an http or https address: " + request.address;
        return refused;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        refused.problem = "curl could not start a request";
        return refused;
    }
    Transfer transfer;
    transfer.max_bytes = request.max_bytes;
    transfer.cancelled = &cancelled;
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, request.address.c_str());
    // Neither the first address nor a redirect may lead anywhere but the web.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // Keeps curl from using signals for timeouts: they act on the whole process, while transfers
    // run on several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.timeout.count()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, on_body);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, on_progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    curl_slist* headers = nullptr;
    if (!request.post_body.empty()) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // curl keeps this pointer without copying, so request must outlive the transfer; the
        // explicit size lets a body hold zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.post_body.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.post_body.size()));
        headers = curl_slist_append(headers, ("Content-Type: " + request.content_type).c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    } else {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }
    const CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    char* type = nullptr;
    curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type);
    WebAnswer answer = std::move(transfer.answer);
    answer.status = static_cast<int>(status);
    if (type) answer.content_type = type;
    // Tested first, since stopping in on_body also makes result a write error with a less useful
    // message. An HTTP status such as 404 is not a problem here and keeps its body.
    if (transfer.too_long)
        answer.problem = "the answer is longer than " + std::to_string(request.max_bytes) + " bytes";
    else if (result != CURLE_OK)
        answer.problem = error[0] ? error : curl_easy_strerror(result);
    if (!answer.problem.empty()) answer.body.clear();
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return answer;
}

}  // namespace

CurlWebClient::CurlWebClient() {
    // Once per process, here on the main thread (curl's start-up is not safe to race).
    static const bool started = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)started;
}

CurlWebClient::~CurlWebClient() {
    // Set before joining, or a join could last until its request's timeout.
    cancelled_->store(true);
    std::lock_guard lock(mutex_);
    for (Worker& worker : workers_) worker.thread.join();
}

std::future<WebAnswer> CurlWebClient::fetch(WebRequest request) {
    std::lock_guard lock(mutex_);
    // Threads whose request has ended are joined here, so they never pile up.
    std::erase_if(workers_, [](Worker& worker) {
        if (!worker.finished->load()) return false;
        worker.thread.join();
        return true;
    });
    std::promise<WebAnswer> promise;
    std::future<WebAnswer> answer = promise.get_future();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([promise = std::move(promise), request = std::move(request), cancelled = cancelled_, finished]() mutable {
        promise.set_value(perform(request, *cancelled));
        // Set last, after the future is ready, so a worker marked finished has nothing left to do
        // and fetch joins it almost at once.
        finished->store(true);
    });
    workers_.push_back({std::move(thread), std::move(finished)});
    return answer;
}

}  // namespace engine
