// Every API method of the page: the command it invokes inside the window shell, the keys of its argument
// object, and the HTTP request that carries the same operation in development mode.

// How one argument travels in the in-shell argument object.
export type ArgRule =
  | 'always' // sent as given
  | 'nullWhenAbsent' // sent as null when the caller gives none
  | 'onlyWhenGiven' // left out when the caller gives none
  | 'emptyObjectWhenAbsent'; // sent as {} when the caller gives none

export interface ArgSpec {
  readonly key: string;
  readonly rule: ArgRule;
}

// When a query parameter is added to the development request.
export type QueryRule = 'always' | 'whenGiven' | 'whenNonZero';

export interface QuerySpec {
  readonly param: string;
  readonly arg: string;
  readonly rule: QueryRule;
}

export type HttpMethod = 'GET' | 'POST' | 'PUT' | 'PATCH' | 'DELETE';

export interface MethodSpec {
  readonly command: string;
  readonly args: readonly ArgSpec[];
  readonly httpMethod: HttpMethod;
  // {key} stands for the argument's value.
  readonly path: string;
  readonly query: readonly QuerySpec[];
}

// The arguments whose value is the development request's body.
export const bodyKeys: readonly string[] = ['body', 'req'];

type ArgInput = string | ArgSpec;

function method(command: string, args: readonly ArgInput[], request: string, query: readonly QuerySpec[] = []): MethodSpec {
  const [httpMethod, path] = request.split(' ') as [HttpMethod, string];
  return {
    command,
    args: args.map((a) => (typeof a === 'string' ? { key: a, rule: 'always' } : a)),
    httpMethod,
    path,
    query,
  };
}

const nullWhenAbsent = (key: string): ArgSpec => ({ key, rule: 'nullWhenAbsent' });
const onlyWhenGiven = (key: string): ArgSpec => ({ key, rule: 'onlyWhenGiven' });
const emptyObjectWhenAbsent = (key: string): ArgSpec => ({ key, rule: 'emptyObjectWhenAbsent' });
const query = (param: string, arg: string, rule: QueryRule = 'always'): QuerySpec => ({ param, arg, rule });

const sandboxQuery = [query('sandbox_id', 'sandboxId', 'whenNonZero')];
const completionQuery = [
  query('event_type', 'eventType'),
  query('event_id', 'eventId'),
  query('month', 'month', 'whenGiven'),
];

export const apiTable = {
  getSettings: method('get_settings', [], 'GET /settings'),
  updateSettings: method('update_settings', ['body'], 'PATCH /settings'),

  listAccounts: method('list_accounts', [], 'GET /accounts'),
  createAccount: method('create_account', ['body'], 'POST /accounts'),
  updateAccount: method('update_account', ['accountId', 'body'], 'PATCH /accounts/{accountId}'),
  deleteAccount: method('delete_account', ['accountId'], 'DELETE /accounts/{accountId}'),
  updateBalance: method('update_balance', ['accountId', 'body'], 'PUT /accounts/{accountId}/balance'),

  listScenarios: method('list_scenarios', [], 'GET /scenarios'),
  createScenario: method('create_scenario', ['body'], 'POST /scenarios'),
  updateScenario: method('update_scenario', ['scenarioId', 'body'], 'PATCH /scenarios/{scenarioId}'),
  deleteScenario: method('delete_scenario', ['scenarioId'], 'DELETE /scenarios/{scenarioId}'),

  listAllIncomeStreams: method('list_income_streams', [], 'GET /income_streams'),
  listIncomeStreams: method('list_scenario_income_streams', ['scenarioId'], 'GET /scenarios/{scenarioId}/income_streams'),
  createIncomeStream: method('create_income_stream', ['body'], 'POST /income_streams'),
  updateIncomeStream: method('update_income_stream', ['streamId', 'body'], 'PATCH /income_streams/{streamId}'),
  deleteIncomeStream: method('delete_income_stream', ['streamId'], 'DELETE /income_streams/{streamId}'),
  listAdjustments: method('list_adjustments', ['streamId'], 'GET /income_streams/{streamId}/adjustments'),
  createAdjustment: method('create_income_adjustment', ['body'], 'POST /income_adjustments'),
  updateAdjustment: method('update_income_adjustment', ['adjId', 'body'], 'PATCH /income_adjustments/{adjId}'),
  deleteAdjustment: method('delete_income_adjustment', ['adjId'], 'DELETE /income_adjustments/{adjId}'),

  listSwitches: method('list_switches', [nullWhenAbsent('sandboxId')], 'GET /scenario_switches', sandboxQuery),
  createSwitch: method('create_scenario_switch', ['body'], 'POST /scenario_switches'),
  updateSwitch: method('update_scenario_switch', ['switchId', 'body'], 'PATCH /scenario_switches/{switchId}'),
  deleteSwitch: method('delete_scenario_switch', ['switchId'], 'DELETE /scenario_switches/{switchId}'),

  listBills: method('list_bills', [], 'GET /bills'),
  createBill: method('create_bill', ['body'], 'POST /bills'),
  updateBill: method('update_bill', ['billId', 'body'], 'PATCH /bills/{billId}'),
  deleteBill: method('delete_bill', ['billId'], 'DELETE /bills/{billId}'),
  getStatementWindow: method('get_statement_window', ['accountId'], 'GET /accounts/{accountId}/statement_window'),
  setStatementWindow: method('set_statement_window', ['accountId', 'body'], 'POST /accounts/{accountId}/statement_window'),
  toggleBillLock: method('toggle_bill_lock', ['billId'], 'POST /bills/{billId}/toggle_lock'),

  listSpending: method('list_spending', ['billId', 'month'], 'GET /bills/{billId}/spending', [query('month', 'month')]),
  createSpending: method('create_spending', ['billId', 'body'], 'POST /bills/{billId}/spending'),
  deleteSpending: method('delete_spending', ['billId', 'entryId'], 'DELETE /bills/{billId}/spending/{entryId}'),
  listOverrides: method('list_overrides', ['billId'], 'GET /bills/{billId}/overrides'),
  upsertOverride: method('upsert_bill_override', ['billId', 'monthNumber', 'body'], 'PUT /bills/{billId}/overrides/{monthNumber}'),
  deleteOverride: method('delete_bill_override', ['billId', 'monthNumber'], 'DELETE /bills/{billId}/overrides/{monthNumber}'),

  listOneTimeIncome: method('list_one_time_income', [nullWhenAbsent('sandboxId')], 'GET /one_time_income', sandboxQuery),
  createOneTimeIncome: method('create_one_time_income', ['body'], 'POST /one_time_income'),
  updateOneTimeIncome: method('update_one_time_income', ['itemId', 'body'], 'PATCH /one_time_income/{itemId}'),
  deleteOneTimeIncome: method('delete_one_time_income', ['itemId'], 'DELETE /one_time_income/{itemId}'),
  listOneTimeExpenses: method('list_one_time_expenses', [nullWhenAbsent('sandboxId')], 'GET /one_time_expenses', sandboxQuery),
  createOneTimeExpense: method('create_one_time_expense', ['body'], 'POST /one_time_expenses'),
  updateOneTimeExpense: method('update_one_time_expense', ['itemId', 'body'], 'PATCH /one_time_expenses/{itemId}'),
  deleteOneTimeExpense: method('delete_one_time_expense', ['itemId'], 'DELETE /one_time_expenses/{itemId}'),
  listOneTimeTransfers: method('list_one_time_transfers', [nullWhenAbsent('sandboxId')], 'GET /one_time_transfers', sandboxQuery),
  createOneTimeTransfer: method('create_one_time_transfer', ['body'], 'POST /one_time_transfers'),
  updateOneTimeTransfer: method('update_one_time_transfer', ['itemId', 'body'], 'PATCH /one_time_transfers/{itemId}'),
  deleteOneTimeTransfer: method('delete_one_time_transfer', ['itemId'], 'DELETE /one_time_transfers/{itemId}'),

  listMilestones: method('list_milestones', [], 'GET /milestones'),
  createMilestone: method('create_milestone', ['body'], 'POST /milestones'),
  updateMilestone: method('update_milestone', ['milestoneId', 'body'], 'PATCH /milestones/{milestoneId}'),
  deleteMilestone: method('delete_milestone', ['milestoneId'], 'DELETE /milestones/{milestoneId}'),

  listSandboxes: method('list_sandboxes', [], 'GET /sandboxes'),
  createSandbox: method('create_sandbox', ['body'], 'POST /sandboxes'),
  updateSandbox: method('update_sandbox', ['sandboxId', 'body'], 'PATCH /sandboxes/{sandboxId}'),
  deleteSandbox: method('delete_sandbox', ['sandboxId'], 'DELETE /sandboxes/{sandboxId}'),
  duplicateSandbox: method('duplicate_sandbox', ['sandboxId', 'body'], 'POST /sandboxes/{sandboxId}/duplicate'),
  listSandboxStreams: method('list_sandbox_streams', ['sandboxId'], 'GET /sandboxes/{sandboxId}/income_streams'),
  createSandboxStream: method('create_sandbox_stream', ['sandboxId', 'body'], 'POST /sandboxes/{sandboxId}/income_streams'),
  updateSandboxStream: method(
    'update_sandbox_stream',
    ['sandboxId', 'streamId', 'body'],
    'PATCH /sandboxes/{sandboxId}/income_streams/{streamId}',
  ),
  deleteSandboxStream: method(
    'delete_sandbox_stream',
    ['sandboxId', 'streamId'],
    'DELETE /sandboxes/{sandboxId}/income_streams/{streamId}',
  ),
  listSandboxCutoffs: method('list_sandbox_cutoffs', ['sandboxId'], 'GET /sandboxes/{sandboxId}/cutoffs'),
  createSandboxCutoff: method('create_sandbox_cutoff', ['sandboxId', 'body'], 'POST /sandboxes/{sandboxId}/cutoffs'),
  deleteSandboxCutoff: method('delete_sandbox_cutoff', ['sandboxId', 'streamId'], 'DELETE /sandboxes/{sandboxId}/cutoffs/{streamId}'),
  listSandboxBillStops: method('list_sandbox_bill_stops', ['sandboxId'], 'GET /sandboxes/{sandboxId}/bill_stops'),
  createSandboxBillStop: method('create_sandbox_bill_stop', ['sandboxId', 'body'], 'POST /sandboxes/{sandboxId}/bill_stops'),
  deleteSandboxBillStop: method(
    'delete_sandbox_bill_stop',
    ['sandboxId', 'billId'],
    'DELETE /sandboxes/{sandboxId}/bill_stops/{billId}',
  ),
  listSandboxBills: method('list_sandbox_bills', ['sandboxId'], 'GET /sandboxes/{sandboxId}/bills'),
  createSandboxBill: method('create_sandbox_bill', ['sandboxId', 'body'], 'POST /sandboxes/{sandboxId}/bills'),
  updateSandboxBill: method('update_sandbox_bill', ['sandboxId', 'billId', 'body'], 'PATCH /sandboxes/{sandboxId}/bills/{billId}'),
  deleteSandboxBill: method('delete_sandbox_bill', ['sandboxId', 'billId'], 'DELETE /sandboxes/{sandboxId}/bills/{billId}'),

  runProjection: method('project', [emptyObjectWhenAbsent('req')], 'POST /projection'),
  getThisMonth: method('this_month', [onlyWhenGiven('month')], 'GET /this_month', [query('month', 'month', 'whenGiven')]),
  markComplete: method('mark_complete', ['eventType', 'eventId', onlyWhenGiven('month')], 'POST /this_month/complete', completionQuery),
  markIncomplete: method(
    'mark_incomplete',
    ['eventType', 'eventId', onlyWhenGiven('month')],
    'DELETE /this_month/complete',
    completionQuery,
  ),

  getAllBillSchedules: method('get_all_bill_schedules', [], 'GET /bill_schedule/all'),
  createScheduleEntry: method('create_bill_schedule', ['body'], 'POST /bill_schedule'),
  setMonthOverride: method('set_month_override', ['body'], 'POST /bill_schedule/month_override'),
  updateScheduleEntry: method('update_bill_schedule', ['entryId', 'body'], 'PATCH /bill_schedule/{entryId}'),
  deleteScheduleEntry: method('delete_bill_schedule', ['entryId'], 'DELETE /bill_schedule/{entryId}'),

  createChart: method('create_chart', ['body'], 'POST /charts'),
  updateChart: method('update_chart', ['chartId', 'body'], 'PATCH /charts/{chartId}'),
  deleteChart: method('delete_chart', ['chartId'], 'DELETE /charts/{chartId}'),
  addChartSeries: method('add_chart_series', ['chartId', 'body'], 'POST /charts/{chartId}/series'),
  deleteChartSeries: method('delete_chart_series', ['chartId', 'seriesId'], 'DELETE /charts/{chartId}/series/{seriesId}'),

  previewStrategy: method('strategy_preview', ['body'], 'POST /strategy/preview'),
  applyStrategy: method('strategy_apply', ['body'], 'POST /strategy/apply'),
  clearStrategy: method('strategy_clear', [], 'DELETE /strategy'),
  getStrategyConfig: method('get_strategy_config', [], 'GET /strategy'),
  ccSetMode: method('cc_set_mode', ['accountId', 'body'], 'PATCH /accounts/{accountId}/cc_mode'),
} as const satisfies Record<string, MethodSpec>;

export type MethodName = keyof typeof apiTable;
