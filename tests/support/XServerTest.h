// A fixture for tests that need an X server: the server (an Xvfb of the process's own unless
// DISPLAY is set) starts with the suite and stops after it, once every window is gone; without
// one, the tests skip.
#pragma once

#include "tests/support/TestXServer.h"

#include <gtest/gtest.h>

class XServerTest : public ::testing::Test
{
  protected:
    static void SetUpTestSuite() { sServer = TestXServer::Ensure(); }
    static void TearDownTestSuite() { TestXServer::Stop(); }
    void SetUp() override
    {
        if (sServer == TestXServer::ServerState::NoXvfb)
        {
            GTEST_SKIP() << "no X server and no Xvfb";
        }
        ASSERT_EQ(TestXServer::ServerState::Ready, sServer);
    }

  private:
    static inline TestXServer::ServerState sServer = TestXServer::ServerState::Failed;
};
