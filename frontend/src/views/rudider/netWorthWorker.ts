// The worker that reads projection answers into net-worth lines, so that parsing a long plan's projection (some
// megabytes each) never holds the page's thread. One message in, {id, answer}; one out, {id, points} or {id, err}.
import type { AnswerText } from '../../api/answerText';
import { lineOfAnswer } from './netWorthLine';

interface WorkerScope {
  onmessage: ((event: MessageEvent<{ id: number; answer: AnswerText }>) => void) | null;
  postMessage(message: unknown): void;
}

const scope = self as unknown as WorkerScope;
scope.onmessage = ({ data }) => scope.postMessage({ id: data.id, ...lineOfAnswer(data.answer) });
