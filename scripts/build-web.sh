#!/usr/bin/env bash
# Placeholder until the browser build lands.
exit 0
