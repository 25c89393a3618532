/*
 * Forwards the public rendering calls to a LoggedDataRenderState owned by the context. Open builds
 * and opens a fresh state and keeps it only on success. Read and the two queries pass straight
 * through to that state. Close ends the state and drops it, so a context without a state answers
 * kNotOpen, 0 or nothing.
 */
#include "data/LoggedDataRenderer.h"

#include "data/LoggedDataRenderState.h"

namespace corvane {

LoggedDataContext::LoggedDataContext() = default;
LoggedDataContext::~LoggedDataContext() = default;
LoggedDataContext::LoggedDataContext(LoggedDataContext&&) noexcept = default;
LoggedDataContext& LoggedDataContext::operator=(LoggedDataContext&&) noexcept = default;

int LoggedDataOpen(
    LoggedDataContext& context, const std::filesystem::path& folder, const LoggedDataRenderOptions& options)
{
    if (context.state_)
        context.state_->Close();
    context.state_.reset();
    auto state = std::make_unique<LoggedDataRenderState>(folder, options);
    const int result = state->Open();
    // A failed open leaves the context empty, so later reads give kNotOpen rather than the result
    // of a half-opened state.
    if (result == 0)
        context.state_ = std::move(state);
    return result;
}

int LoggedDataRead(LoggedDataContext& context, std::span<char> buffer)
{
    if (!context.state_)
        return logrender::kNotOpen;
    return context.state_->Read(buffer);
}

int LoggedDataClose(LoggedDataContext& context)
{
    if (!context.state_)
        return 0;
    const int result = context.state_->Close();
    context.state_.reset();
    return result;
}

std::optional<std::string_view> LoggedDataHeaderLines(const LoggedDataContext& context)
{
    if (!context.state_)
        return std::nullopt;
    return context.state_->HeaderLines();
}

std::optional<CardReadFailure> LoggedDataFailure(const LoggedDataContext& context)
{
    if (!context.state_)
        return std::nullopt;
    return context.state_->DataFailure();
}

}  // namespace corvane
