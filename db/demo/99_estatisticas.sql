-- The planner's statistics of the tables the demo filled: without them a report is planned on
-- a guess of one row per table until autovacuum gets there.
SET client_min_messages = error;
ANALYZE;
