export { RudiderView } from './RudiderView';
