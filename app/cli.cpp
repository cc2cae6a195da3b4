// Command-line front of robotcity; filled by the runner.
