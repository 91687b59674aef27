// Every API method of the page: the command it invokes inside the window shell, the keys of its argument
// object, the HTTP request that carries the same operation in development mode, and the types of its arguments
// and answer, from which the views' method signatures are derived.
import type * as R from './records';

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

const httpMethods: readonly HttpMethod[] = ['GET', 'POST', 'PUT', 'PATCH', 'DELETE'];

function splitRequest(request: string): [HttpMethod, string] {
  const httpMethod = httpMethods.find((m) => request.startsWith(`${m} `));
  if (httpMethod === undefined) throw new Error(`no HTTP method in ${request}`);
  return [httpMethod, request.slice(httpMethod.length + 1)];
}

declare const signature: unique symbol;

// A method's spec that also carries, for the compiler only, the arguments it takes and what it answers.
export interface TypedMethodSpec<Args extends readonly unknown[], Answer> extends MethodSpec {
  readonly [signature]?: (...args: Args) => Answer;
}

// The argument keys must be as many as the signature's arguments.
function method<Args extends readonly unknown[] = [], Answer = null>(
  command: string,
  args: { readonly [I in keyof Args]: ArgInput },
  request: `${HttpMethod} ${string}`,
  query: readonly QuerySpec[] = [],
): TypedMethodSpec<Args, Answer> {
  const [httpMethod, path] = splitRequest(request);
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
  getSettings: method<[], R.Settings>('get_settings', [], 'GET /settings'),
  updateSettings: method<[body: R.SettingsBody], R.Settings>('update_settings', ['body'], 'PATCH /settings'),

  listAccounts: method<[], R.Account[]>('list_accounts', [], 'GET /accounts'),
  createAccount: method<[body: R.AccountBody], R.Account>('create_account', ['body'], 'POST /accounts'),
  updateAccount: method<[accountId: R.Id, body: R.AccountBody], R.Account>('update_account', ['accountId', 'body'], 'PATCH /accounts/{accountId}'),
  deleteAccount: method<[accountId: R.Id], null>('delete_account', ['accountId'], 'DELETE /accounts/{accountId}'),
  updateBalance: method<[accountId: R.Id, body: R.BalanceBody], R.Account>('update_balance', ['accountId', 'body'], 'PUT /accounts/{accountId}/balance'),

  listScenarios: method<[], R.Scenario[]>('list_scenarios', [], 'GET /scenarios'),
  createScenario: method<[body: R.ScenarioBody], R.Scenario>('create_scenario', ['body'], 'POST /scenarios'),
  updateScenario: method<[scenarioId: R.Id, body: R.ScenarioBody], R.Scenario>('update_scenario', ['scenarioId', 'body'], 'PATCH /scenarios/{scenarioId}'),
  deleteScenario: method<[scenarioId: R.Id], null>('delete_scenario', ['scenarioId'], 'DELETE /scenarios/{scenarioId}'),

  listAllIncomeStreams: method<[], R.IncomeStream[]>('list_income_streams', [], 'GET /income_streams'),
  listIncomeStreams: method<[scenarioId: R.Id], R.IncomeStream[]>('list_scenario_income_streams', ['scenarioId'], 'GET /scenarios/{scenarioId}/income_streams'),
  createIncomeStream: method<[body: R.IncomeStreamBody], R.IncomeStream>('create_income_stream', ['body'], 'POST /income_streams'),
  updateIncomeStream: method<[streamId: R.Id, body: R.IncomeStreamBody], R.IncomeStream>('update_income_stream', ['streamId', 'body'], 'PATCH /income_streams/{streamId}'),
  deleteIncomeStream: method<[streamId: R.Id], null>('delete_income_stream', ['streamId'], 'DELETE /income_streams/{streamId}'),
  listAdjustments: method<[streamId: R.Id], R.IncomeAdjustment[]>('list_adjustments', ['streamId'], 'GET /income_streams/{streamId}/adjustments'),
  createAdjustment: method<[body: R.IncomeAdjustmentBody], R.IncomeAdjustment>('create_income_adjustment', ['body'], 'POST /income_adjustments'),
  updateAdjustment: method<[adjId: R.Id, body: R.IncomeAdjustmentBody], R.IncomeAdjustment>('update_income_adjustment', ['adjId', 'body'], 'PATCH /income_adjustments/{adjId}'),
  deleteAdjustment: method<[adjId: R.Id], null>('delete_income_adjustment', ['adjId'], 'DELETE /income_adjustments/{adjId}'),

  listSwitches: method<[sandboxId?: R.Id | null], R.ScenarioSwitch[]>('list_switches', [nullWhenAbsent('sandboxId')], 'GET /scenario_switches', sandboxQuery),
  createSwitch: method<[body: R.ScenarioSwitchBody], R.ScenarioSwitch>('create_scenario_switch', ['body'], 'POST /scenario_switches'),
  updateSwitch: method<[switchId: R.Id, body: R.ScenarioSwitchBody], R.ScenarioSwitch>('update_scenario_switch', ['switchId', 'body'], 'PATCH /scenario_switches/{switchId}'),
  deleteSwitch: method<[switchId: R.Id], null>('delete_scenario_switch', ['switchId'], 'DELETE /scenario_switches/{switchId}'),

  listBills: method<[], R.ListedBill[]>('list_bills', [], 'GET /bills'),
  createBill: method<[body: R.BillBody], R.Bill>('create_bill', ['body'], 'POST /bills'),
  updateBill: method<[billId: R.Id, body: R.BillBody], R.Bill>('update_bill', ['billId', 'body'], 'PATCH /bills/{billId}'),
  deleteBill: method<[billId: R.Id], null>('delete_bill', ['billId'], 'DELETE /bills/{billId}'),
  getStatementWindow: method<[accountId: R.Id], R.StatementWindow>('get_statement_window', ['accountId'], 'GET /accounts/{accountId}/statement_window'),
  setStatementWindow: method<[accountId: R.Id, body: R.StatementWindowBody], R.StatementWindowSaved>('set_statement_window', ['accountId', 'body'], 'POST /accounts/{accountId}/statement_window'),
  toggleBillLock: method<[billId: R.Id], R.BillLock>('toggle_bill_lock', ['billId'], 'POST /bills/{billId}/toggle_lock'),

  listSpending: method<[billId: R.Id, month: R.MonthText], R.SpendingEntry[]>('list_spending', ['billId', 'month'], 'GET /bills/{billId}/spending', [query('month', 'month')]),
  createSpending: method<[billId: R.Id, body: R.SpendingBody], R.SpendingEntry>('create_spending', ['billId', 'body'], 'POST /bills/{billId}/spending'),
  deleteSpending: method<[billId: R.Id, entryId: R.Id], null>('delete_spending', ['billId', 'entryId'], 'DELETE /bills/{billId}/spending/{entryId}'),
  listOverrides: method<[billId: R.Id], R.MonthlyOverride[]>('list_overrides', ['billId'], 'GET /bills/{billId}/overrides'),
  upsertOverride: method<[billId: R.Id, monthNumber: number, body: R.MonthlyOverrideBody], R.MonthlyOverride>('upsert_bill_override', ['billId', 'monthNumber', 'body'], 'PUT /bills/{billId}/overrides/{monthNumber}'),
  deleteOverride: method<[billId: R.Id, monthNumber: number], null>('delete_bill_override', ['billId', 'monthNumber'], 'DELETE /bills/{billId}/overrides/{monthNumber}'),

  listOneTimeIncome: method<[sandboxId?: R.Id | null], R.OneTimeIncome[]>('list_one_time_income', [nullWhenAbsent('sandboxId')], 'GET /one_time_income', sandboxQuery),
  createOneTimeIncome: method<[body: R.OneTimeIncomeBody], R.OneTimeIncome>('create_one_time_income', ['body'], 'POST /one_time_income'),
  updateOneTimeIncome: method<[itemId: R.Id, body: R.OneTimeIncomeBody], R.OneTimeIncome>('update_one_time_income', ['itemId', 'body'], 'PATCH /one_time_income/{itemId}'),
  deleteOneTimeIncome: method<[itemId: R.Id], null>('delete_one_time_income', ['itemId'], 'DELETE /one_time_income/{itemId}'),
  listOneTimeExpenses: method<[sandboxId?: R.Id | null], R.OneTimeExpense[]>('list_one_time_expenses', [nullWhenAbsent('sandboxId')], 'GET /one_time_expenses', sandboxQuery),
  createOneTimeExpense: method<[body: R.OneTimeExpenseBody], R.OneTimeExpense>('create_one_time_expense', ['body'], 'POST /one_time_expenses'),
  updateOneTimeExpense: method<[itemId: R.Id, body: R.OneTimeExpenseBody], R.OneTimeExpense>('update_one_time_expense', ['itemId', 'body'], 'PATCH /one_time_expenses/{itemId}'),
  deleteOneTimeExpense: method<[itemId: R.Id], null>('delete_one_time_expense', ['itemId'], 'DELETE /one_time_expenses/{itemId}'),
  listOneTimeTransfers: method<[sandboxId?: R.Id | null], R.OneTimeTransfer[]>('list_one_time_transfers', [nullWhenAbsent('sandboxId')], 'GET /one_time_transfers', sandboxQuery),
  createOneTimeTransfer: method<[body: R.OneTimeTransferBody], R.OneTimeTransfer>('create_one_time_transfer', ['body'], 'POST /one_time_transfers'),
  updateOneTimeTransfer: method<[itemId: R.Id, body: R.OneTimeTransferBody], R.OneTimeTransfer>('update_one_time_transfer', ['itemId', 'body'], 'PATCH /one_time_transfers/{itemId}'),
  deleteOneTimeTransfer: method<[itemId: R.Id], null>('delete_one_time_transfer', ['itemId'], 'DELETE /one_time_transfers/{itemId}'),

  listMilestones: method<[], R.Milestone[]>('list_milestones', [], 'GET /milestones'),
  createMilestone: method<[body: R.MilestoneBody], R.Milestone>('create_milestone', ['body'], 'POST /milestones'),
  updateMilestone: method<[milestoneId: R.Id, body: R.MilestoneBody], R.Milestone>('update_milestone', ['milestoneId', 'body'], 'PATCH /milestones/{milestoneId}'),
  deleteMilestone: method<[milestoneId: R.Id], null>('delete_milestone', ['milestoneId'], 'DELETE /milestones/{milestoneId}'),

  listSandboxes: method<[], R.Sandbox[]>('list_sandboxes', [], 'GET /sandboxes'),
  createSandbox: method<[body: R.SandboxBody], R.Sandbox>('create_sandbox', ['body'], 'POST /sandboxes'),
  updateSandbox: method<[sandboxId: R.Id, body: R.SandboxBody], R.Sandbox>('update_sandbox', ['sandboxId', 'body'], 'PATCH /sandboxes/{sandboxId}'),
  deleteSandbox: method<[sandboxId: R.Id], null>('delete_sandbox', ['sandboxId'], 'DELETE /sandboxes/{sandboxId}'),
  duplicateSandbox: method<[sandboxId: R.Id, body: R.SandboxBody], R.Sandbox>('duplicate_sandbox', ['sandboxId', 'body'], 'POST /sandboxes/{sandboxId}/duplicate'),
  listSandboxStreams: method<[sandboxId: R.Id], R.IncomeStream[]>('list_sandbox_streams', ['sandboxId'], 'GET /sandboxes/{sandboxId}/income_streams'),
  createSandboxStream: method<[sandboxId: R.Id, body: R.SandboxStreamBody], R.IncomeStream>('create_sandbox_stream', ['sandboxId', 'body'], 'POST /sandboxes/{sandboxId}/income_streams'),
  updateSandboxStream: method<[sandboxId: R.Id, streamId: R.Id, body: R.SandboxStreamBody], R.IncomeStream>(
    'update_sandbox_stream',
    ['sandboxId', 'streamId', 'body'],
    'PATCH /sandboxes/{sandboxId}/income_streams/{streamId}',
  ),
  deleteSandboxStream: method<[sandboxId: R.Id, streamId: R.Id], null>(
    'delete_sandbox_stream',
    ['sandboxId', 'streamId'],
    'DELETE /sandboxes/{sandboxId}/income_streams/{streamId}',
  ),
  listSandboxCutoffs: method<[sandboxId: R.Id], R.SandboxCutoff[]>('list_sandbox_cutoffs', ['sandboxId'], 'GET /sandboxes/{sandboxId}/cutoffs'),
  createSandboxCutoff: method<[sandboxId: R.Id, body: R.SandboxCutoffBody], R.SandboxCutoffSaved>('create_sandbox_cutoff', ['sandboxId', 'body'], 'POST /sandboxes/{sandboxId}/cutoffs'),
  deleteSandboxCutoff: method<[sandboxId: R.Id, streamId: R.Id], null>('delete_sandbox_cutoff', ['sandboxId', 'streamId'], 'DELETE /sandboxes/{sandboxId}/cutoffs/{streamId}'),
  listSandboxBillStops: method<[sandboxId: R.Id], R.SandboxBillStop[]>('list_sandbox_bill_stops', ['sandboxId'], 'GET /sandboxes/{sandboxId}/bill_stops'),
  createSandboxBillStop: method<[sandboxId: R.Id, body: R.SandboxBillStopBody], R.SandboxBillStopSaved>('create_sandbox_bill_stop', ['sandboxId', 'body'], 'POST /sandboxes/{sandboxId}/bill_stops'),
  deleteSandboxBillStop: method<[sandboxId: R.Id, billId: R.Id], null>(
    'delete_sandbox_bill_stop',
    ['sandboxId', 'billId'],
    'DELETE /sandboxes/{sandboxId}/bill_stops/{billId}',
  ),
  listSandboxBills: method<[sandboxId: R.Id], R.Bill[]>('list_sandbox_bills', ['sandboxId'], 'GET /sandboxes/{sandboxId}/bills'),
  createSandboxBill: method<[sandboxId: R.Id, body: R.SandboxBillBody], R.Bill>('create_sandbox_bill', ['sandboxId', 'body'], 'POST /sandboxes/{sandboxId}/bills'),
  updateSandboxBill: method<[sandboxId: R.Id, billId: R.Id, body: R.SandboxBillBody], R.Bill>('update_sandbox_bill', ['sandboxId', 'billId', 'body'], 'PATCH /sandboxes/{sandboxId}/bills/{billId}'),
  deleteSandboxBill: method<[sandboxId: R.Id, billId: R.Id], null>('delete_sandbox_bill', ['sandboxId', 'billId'], 'DELETE /sandboxes/{sandboxId}/bills/{billId}'),

  runProjection: method<[req?: R.ProjectionRequest], R.ProjectionDocument>('project', [emptyObjectWhenAbsent('req')], 'POST /projection'),
  getThisMonth: method<[month?: R.MonthText], R.ThisMonthDocument>('this_month', [onlyWhenGiven('month')], 'GET /this_month', [query('month', 'month', 'whenGiven')]),
  markComplete: method<[eventType: R.EventType, eventId: R.Id, month?: R.MonthText], R.Completion>('mark_complete', ['eventType', 'eventId', onlyWhenGiven('month')], 'POST /this_month/complete', completionQuery),
  markIncomplete: method<[eventType: R.EventType, eventId: R.Id, month?: R.MonthText], null>(
    'mark_incomplete',
    ['eventType', 'eventId', onlyWhenGiven('month')],
    'DELETE /this_month/complete',
    completionQuery,
  ),

  getAllBillSchedules: method<[], R.ListedScheduleEntry[]>('get_all_bill_schedules', [], 'GET /bill_schedule/all'),
  createScheduleEntry: method<[body: R.ScheduleEntryBody], R.ScheduleEntry>('create_bill_schedule', ['body'], 'POST /bill_schedule'),
  setMonthOverride: method<[body: R.ScheduleEntryBody], R.ScheduleEntry>('set_month_override', ['body'], 'POST /bill_schedule/month_override'),
  updateScheduleEntry: method<[entryId: R.Id, body: R.ScheduleEntryBody], R.ScheduleEntry>('update_bill_schedule', ['entryId', 'body'], 'PATCH /bill_schedule/{entryId}'),
  deleteScheduleEntry: method<[entryId: R.Id], null>('delete_bill_schedule', ['entryId'], 'DELETE /bill_schedule/{entryId}'),

  createChart: method<[body: R.ChartBody], R.Chart>('create_chart', ['body'], 'POST /charts'),
  updateChart: method<[chartId: R.Id, body: R.ChartBody], R.Chart>('update_chart', ['chartId', 'body'], 'PATCH /charts/{chartId}'),
  deleteChart: method<[chartId: R.Id], null>('delete_chart', ['chartId'], 'DELETE /charts/{chartId}'),
  addChartSeries: method<[chartId: R.Id, body: R.ChartSeriesBody], R.ChartSeries>('add_chart_series', ['chartId', 'body'], 'POST /charts/{chartId}/series'),
  deleteChartSeries: method<[chartId: R.Id, seriesId: R.Id], null>('delete_chart_series', ['chartId', 'seriesId'], 'DELETE /charts/{chartId}/series/{seriesId}'),

  previewStrategy: method<[body: R.StrategyRequest], R.StrategyResult>('strategy_preview', ['body'], 'POST /strategy/preview'),
  applyStrategy: method<[body: R.StrategyRequest], R.StrategyResult>('strategy_apply', ['body'], 'POST /strategy/apply'),
  clearStrategy: method<[], null>('strategy_clear', [], 'DELETE /strategy'),
  getStrategyConfig: method<[], R.StrategyConfig | null>('get_strategy_config', [], 'GET /strategy'),
  ccSetMode: method<[accountId: R.Id, body: R.CardMode], R.Account>('cc_set_mode', ['accountId', 'body'], 'PATCH /accounts/{accountId}/cc_mode'),
} as const satisfies Record<string, MethodSpec>;

export type MethodName = keyof typeof apiTable;
